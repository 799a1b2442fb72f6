#pragma once

// "Log Entry": one line of text (at most 255 characters; Enter accepts instead of breaking
// the line), with OK and Cancel. The writing log and the Notes Master's "Add Node" and
// "Edit Node" use it with their own captions, through the dialogs service (lineOfText).

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tamsel {

class TfrmLogEntry : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmLogEntry(const QString& caption, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

    QLineEdit* memText;
    QPushButton* BitBtn1; // OK
    QPushButton* BitBtn2; // Cancel

    static constexpr int kMaxLength = 255;
};

} // namespace tamsel
