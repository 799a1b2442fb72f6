#pragma once

// The quick tool designer: the tool files of the profile's XtraTemplates folder, a plain-text
// editor with INI colouring for one of them, variable pickers and the wizard.

#include "core/Clock.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

namespace tamsel {

class TfrmQDesigner : public QDialog {
    Q_OBJECT
  public:
    TfrmQDesigner(const QString& xtraTemplatesFolder, const QString& userName, const Clock& clock,
                  QWidget* parent = nullptr);

    void FormCreate();
    void SpeedButton1Click(); // new
    void SpeedButton2Click(); // save
    void SpeedButton3Click(); // wizard
    void SpeedButton4Click(); // close
    void ToolButton3Click();  // duplicate
    void ToolButton6Click();  // copy
    void ToolButton8Click();  // delete
    void lbFilesDblClick();
    void cboGenVarClick(QComboBox* picker);

    // The tool open in the editor; empty when none.
    QString QuickToolFile;

    QListWidget* lbFiles;
    QPlainTextEdit* seEdit;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
    QToolButton *ToolButton1, *ToolButton2, *ToolButton3, *ToolButton4, *ToolButton6, *ToolButton8;
    QComboBox *cboGenVar, *cboCharVar, *cboLocVar, *cboItemVar, *cboSceneVar;

  private:
    void refreshList();
    // Asks for a tool name; the path it would have, or "" when none was given.
    QString askToolPath();
    bool areYouSure();
    void saveEditor();
    void loadEditor(const QString& path);
    QString selectedFile() const;
    // Copies the tool file entry to target (nothing when target is empty) and refreshes the list.
    void copyTool(const QString& entry, const QString& target);

    QString m_folder, m_userName;
    const Clock& m_clock;
};

} // namespace tamsel
