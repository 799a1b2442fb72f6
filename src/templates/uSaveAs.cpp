/*
 * Shows a frameless pop-up with a row of four picture buttons: three close it with accept and then
 * run the save-as, template or export callback from Actions through RunGuarded, and the fourth
 * rejects without running any.
 */
#include "templates/uSaveAs.h"

#include "platform/CommandRegistry.h"
#include "templates/TemplateWidgets.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace tamsel {

TfrmSaveAs::TfrmSaveAs(Actions actions, QWidget* parent) : QDialog(parent), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("frmSaveAs"));
    setWindowTitle(tr("Save As"));
    // Without a frame the dialog has no border of its own, so the style sheet below draws one.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The selector names the dialog's object name, so only the dialog gets the background and
    // border, not its buttons.
    setStyleSheet(QStringLiteral("#frmSaveAs { background: white; border: 1px solid #b9c0cf; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    QStyle* s = style();
    btnBlank = NewPictureButton(this, "btnBlank", s->standardIcon(QStyle::SP_DialogSaveButton), tr("Save As"),
                                tr("Save File As..."));
    btnBlank1 = NewPictureButton(this, "btnBlank1", s->standardIcon(QStyle::SP_FileDialogContentsView),
                                 tr("Template"), tr("Save To Template"));
    btnBlank2 = NewPictureButton(this, "btnBlank2", s->standardIcon(QStyle::SP_ArrowRight), tr("Export"),
                                 tr("Export File To..."));
    BitBtn1 = NewPictureButton(this, "BitBtn1", s->standardIcon(QStyle::SP_DialogCancelButton), tr("Cancel"),
                               tr("Cancel Dialog"));
    for (QToolButton* b : {btnBlank, btnBlank1, btnBlank2, BitBtn1})
        row->addWidget(b);
    connect(btnBlank, &QToolButton::clicked, this, &TfrmSaveAs::btnBlankClick);
    connect(btnBlank1, &QToolButton::clicked, this, &TfrmSaveAs::btnBlank1Click);
    connect(btnBlank2, &QToolButton::clicked, this, &TfrmSaveAs::btnBlank2Click);
    connect(BitBtn1, &QToolButton::clicked, this, &TfrmSaveAs::BitBtn1Click);
}

// Each closes the pop-up first, so what it asks appears over the main window alone.
void TfrmSaveAs::btnBlankClick() {
    accept();
    RunGuarded(m_actions.saveFileAs);
}

void TfrmSaveAs::btnBlank1Click() {
    accept();
    RunGuarded(m_actions.saveToTemplate);
}

void TfrmSaveAs::btnBlank2Click() {
    accept();
    RunGuarded(m_actions.exportFileTo);
}

void TfrmSaveAs::BitBtn1Click() {
    // Cancel closes the pop-up and runs none of the actions.
    reject();
}

} // namespace tamsel
