#pragma once

// Every message box, question, input box and file dialog of the application goes through
// this service, so handlers that ask something can be driven by a scripted fake in tests.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace tamsel {

class DialogService {
  public:
    enum class Answer { Yes, No, Cancel };

    virtual ~DialogService() = default;

    // Plain modal message with the text alone (information and errors).
    virtual void message(QWidget* parent, const QString& text) = 0;
    // Modal error dialog for failures that escaped an operation.
    virtual void error(QWidget* parent, const QString& text) = 0;
    // Yes/No question with the question icon.
    virtual Answer question(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Yes/No/Cancel question.
    virtual Answer questionWithCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
    // Input box; nullopt when cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                                         const QString& initial) = 0;
    // One line of text (TfrmLogEntry with this caption; at most 255 characters), starting
    // from initial; nullopt when cancelled. An empty line is an answer too.
    virtual std::optional<QString> lineOfText(QWidget* parent, const QString& caption,
                                              const QString& initial = {}) = 0;
    // File dialogs; filter in Qt form ("Tamsel DUZU Project (*.taDOC)"). Empty when cancelled.
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& filter,
                             const QString& startPath = {}) = 0;
    virtual QStringList openFiles(QWidget* parent, const QString& caption, const QString& filter,
                                  const QString& startPath = {}) = 0;
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& filter,
                             const QString& defaultSuffix, const QString& startPath = {}) = 0;
    virtual QString chooseFolder(QWidget* parent, const QString& caption, const QString& startPath = {}) = 0;
};

// The service in use; the real Qt dialogs unless a test installed another.
DialogService& Dialogs();
// Installs a service (not owned); nullptr restores the real one.
void SetDialogService(DialogService* service);

} // namespace tamsel
