#pragma once

// The save pop-up under the Save button: save as, save to a template, export.

#include <QDialog>
#include <functional>

class QToolButton;

namespace tamsel {

class TfrmSaveAs : public QDialog {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void()> saveFileAs, saveToTemplate, exportFileTo;
    };
    TfrmSaveAs(Actions actions, QWidget* parent = nullptr);

    void btnBlankClick();
    void btnBlank1Click();
    void btnBlank2Click();
    void BitBtn1Click();

    QToolButton *btnBlank, *btnBlank1, *btnBlank2, *BitBtn1;

  private:
    Actions m_actions;
};

} // namespace tamsel
