#pragma once

// "Help Hint": a short text in a small read-only window.

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tamsel {

class TfrmTip : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmTip(const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1; // OK
};

} // namespace tamsel
