#pragma once

// A file-name edit with a browse button that asks through the dialogs service.

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

namespace tamsel {

class FileNameBox : public QWidget {
    Q_OBJECT
  public:
    // browse: asks for a file name; returns "" when cancelled.
    FileNameBox(const char* name, std::function<QString()> browse, QWidget* parent = nullptr);
    // The name as typed, with the default suffix added when it ends in another (or none).
    QString fileName() const;
    void setFileName(const QString& name);
    // For boxes that name a file to create: "taDOC" turns a typed "Novel" into "Novel.taDOC".
    void setDefaultSuffix(const QString& suffix) { m_suffix = suffix; }
    // True when the shown name came from the browse dialog (which already asked about replacing).
    bool chosenByDialog() const { return m_fromDialog; }
    QLineEdit* edit() const { return m_edit; }

  signals:
    void changed();

  private:
    QLineEdit* m_edit;
    QToolButton* m_browse;
    QString m_suffix;
    bool m_fromDialog = false;
};

} // namespace tamsel
