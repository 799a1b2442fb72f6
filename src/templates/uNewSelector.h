#pragma once

// The New command's small pop-up: a blank project, one from a template, the wizard or an import.

#include <QDialog>

class QToolButton;
class QPushButton;

namespace tamsel {

class TfrmNewSelector : public QDialog {
    Q_OBJECT
  public:
    enum Choice { None = 0, Blank = 1, FromTemplate = 2, Wizard = 3, Import = 4 };
    explicit TfrmNewSelector(QWidget* parent = nullptr);
    int choice() const { return m_choice; }

    QToolButton *btnBlank, *btnBlank1, *btnBlank2, *btnBlank3;
    QPushButton* BitBtn1;

  private:
    int m_choice = None;
};

} // namespace tamsel
