/*
 * Lays out the style dialog as a form and moves a NamedStyle into and out of its controls.
 * setStyle fills every control from a style, and style() builds a new style from the controls'
 * current state. A caller therefore sets the style, runs the dialog, and reads style() back after
 * acceptance; OK and Cancel only accept or reject. The window title reads Add Style whether or not
 * setStyle has filled the controls.
 */
#include "manuscript/uStyleEdit.h"

#include "platform/ColorButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tamsel {

TfrmStyleEdit::TfrmStyleEdit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStyleEdit"));
    setWindowTitle(tr("Add Style"));
    auto* form = new QFormLayout;
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    form->addRow(tr("Name"), txtName);
    cboFontName = new QFontComboBox(this);
    cboFontName->setObjectName(QStringLiteral("cboFontName"));
    form->addRow(tr("Font Name"), cboFontName);
    seFontSize = new QSpinBox(this);
    seFontSize->setObjectName(QStringLiteral("seFontSize"));
    // The spin box clamps a font size outside 1 to 1000 points when setStyle writes it, so style()
    // can return a different size from the one given.
    seFontSize->setRange(1, 1000);
    seFontSize->setSuffix(QStringLiteral(" pt"));
    form->addRow(tr("Font Size"), seFontSize);
    auto* flags = new QHBoxLayout;
    chkBold = new QCheckBox(tr("&Bold"), this);
    chkItalic = new QCheckBox(tr("&Italic"), this);
    chkUnderline = new QCheckBox(tr("Underline"), this);
    chkBullets = new QCheckBox(tr("Bullets"), this);
    for (QCheckBox* box : {chkBold, chkItalic, chkUnderline, chkBullets})
        flags->addWidget(box);
    form->addRow(QString(), flags);
    cboAlign = new QComboBox(this);
    cboAlign->setObjectName(QStringLiteral("cboAlign"));
    // The position of each entry is its align number: 0 Left, 1 Centered, 2 Right, 3 Justify.
    // style() reads it back as currentIndex.
    cboAlign->addItems({tr("Left"), tr("Centered"), tr("Right"), tr("Justify")});
    form->addRow(tr("Align:"), cboAlign);
    seFirstIndent = new QSpinBox(this);
    // The first-line indent may go down to -1000, while the left indent starts at 0. The spin
    // boxes clamp out-of-range values the same way as the font size.
    seFirstIndent->setRange(-1000, 1000);
    seLeftIndent = new QSpinBox(this);
    seLeftIndent->setRange(0, 1000);
    for (QSpinBox* box : {seFirstIndent, seLeftIndent})
        box->setSuffix(QStringLiteral(" pt"));
    form->addRow(tr("First Indent:"), seFirstIndent);
    form->addRow(tr("Left Indent:"), seLeftIndent);
    auto* colours = new QHBoxLayout;
    // The starting colours, white and black, show only until setStyle sets both.
    cbBackColor = new ColorButton(Qt::white, this);
    cbBackColor->setObjectName(QStringLiteral("cbBackColor"));
    cbBackColor->setText(tr("Background"));
    cbForeColor = new ColorButton(Qt::black, this);
    cbForeColor->setObjectName(QStringLiteral("cbForeColor"));
    cbForeColor->setText(tr("Foreground"));
    for (ColorButton* button : {cbBackColor, cbForeColor}) {
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setToolTip(button->text());
        colours->addWidget(button);
    }
    colours->addStretch();
    form->addRow(QString(), colours);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void TfrmStyleEdit::setStyle(const NamedStyle& style) {
    txtName->setText(style.name);
    // style() takes the family from the combo box's current text, not from the name stored here,
    // so it returns the family the combo box shows.
    cboFontName->setCurrentFont(QFont(style.fontName));
    seFontSize->setValue(style.fontSize);
    chkBold->setChecked(style.bold);
    chkItalic->setChecked(style.italic);
    chkUnderline->setChecked(style.underline);
    chkBullets->setChecked(style.bullets);
    // Bounds align to 0..3 so that only one of the four entries can be chosen: 7 selects Justify
    // and -2 selects Left.
    cboAlign->setCurrentIndex(qBound(0, style.align, 3));
    seFirstIndent->setValue(style.firstIndent);
    seLeftIndent->setValue(style.leftIndent);
    cbBackColor->setColor(style.back);
    cbForeColor->setColor(style.fore);
}

NamedStyle TfrmStyleEdit::style() const {
    NamedStyle s;
    s.name = txtName->text();
    s.fontName = cboFontName->currentText();
    s.fontSize = seFontSize->value();
    s.bold = chkBold->isChecked();
    s.italic = chkItalic->isChecked();
    s.underline = chkUnderline->isChecked();
    s.bullets = chkBullets->isChecked();
    s.align = cboAlign->currentIndex();
    s.firstIndent = seFirstIndent->value();
    s.leftIndent = seLeftIndent->value();
    s.back = cbBackColor->color();
    s.fore = cbForeColor->color();
    return s;
}

} // namespace tamsel
