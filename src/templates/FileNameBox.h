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
    QString fileName() const;
    void setFileName(const QString& name);
    QLineEdit* edit() const { return m_edit; }

  signals:
    void changed();

  private:
    QLineEdit* m_edit;
    QToolButton* m_browse;
};

} // namespace tamsel
