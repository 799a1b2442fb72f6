/*
 * Implements the dialog service with Qt's standard dialogs, and keeps an optional installed
 * service that Dialogs() returns in place of the real one. Each method shows a modal dialog and
 * turns its outcome into the service's form: an Answer, nullopt for a cancelled input, or an empty
 * string or list for a cancelled file dialog.
 */
#include "platform/Dialogs.h"

#include "platform/uLogEntry.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace tamsel {

namespace {

class QtDialogService final : public DialogService {
  public:
    void message(QWidget* parent, const QString& text) override {
        // Built by hand so that the box carries no icon.
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tamsel DUZU"), text, QMessageBox::Ok, parent);
        box.exec();
    }
    void error(QWidget* parent, const QString& text) override {
        QMessageBox::critical(parent, QStringLiteral("Tamsel DUZU"), text);
    }
    Answer question(QWidget* parent, const QString& caption, const QString& text) override {
        // Any result other than Yes, including closing the box, reads as No.
        return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No) ==
                       QMessageBox::Yes
                   ? Answer::Yes
                   : Answer::No;
    }
    Answer questionWithCancel(QWidget* parent, const QString& caption, const QString& text) override {
        switch (QMessageBox::question(parent, caption, text,
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        // Cancel and closing the box both end up here.
        default:
            return Answer::Cancel;
        }
    }
    std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                                 const QString& initial) override {
        bool ok = false;
        QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, initial, &ok);
        // OK on an empty field still returns a value; only cancelling gives nullopt.
        if (!ok) return std::nullopt;
        return text;
    }
    std::optional<QString> lineOfText(QWidget* parent, const QString& caption,
                                      const QString& initial) override {
        TfrmLogEntry dialog(caption, parent);
        dialog.setText(initial);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.text();
    }
    QString openFile(QWidget* parent, const QString& caption, const QString& filter,
                     const QString& startPath) override {
        return QFileDialog::getOpenFileName(parent, caption, startPath, filter);
    }
    QStringList openFiles(QWidget* parent, const QString& caption, const QString& filter,
                          const QString& startPath) override {
        return QFileDialog::getOpenFileNames(parent, caption, startPath, filter);
    }
    QString saveFile(QWidget* parent, const QString& caption, const QString& filter,
                     const QString& defaultSuffix, const QString& startPath) override {
        // A dialog object rather than the static getter, so that the default suffix is added to a
        // name typed without one.
        QFileDialog dlg(parent, caption, startPath, filter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(defaultSuffix);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
        return dlg.selectedFiles().first();
    }
    QString chooseFolder(QWidget* parent, const QString& caption, const QString& startPath) override {
        return QFileDialog::getExistingDirectory(parent, caption, startPath);
    }
};

// Not owned; an installed service must outlive every call made through it.
DialogService* g_override = nullptr;

} // namespace

DialogService& Dialogs() {
    // Built on the first call and kept for the rest of the program.
    static QtDialogService real;
    return g_override ? *g_override : real;
}

void SetDialogService(DialogService* service) {
    g_override = service;
}

} // namespace tamsel
