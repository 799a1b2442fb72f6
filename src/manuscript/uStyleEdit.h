#pragma once

// The style dialog: a named style's name, font, size, flags, alignment, indents and colours.

#include "manuscript/NamedStyles.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;

namespace tamsel {

class ColorButton;

class TfrmStyleEdit : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmStyleEdit(QWidget* parent = nullptr);

    void setStyle(const NamedStyle& style);
    NamedStyle style() const;

    QLineEdit* txtName;
    QFontComboBox* cboFontName;
    QSpinBox* seFontSize;
    QCheckBox *chkBold, *chkItalic, *chkUnderline, *chkBullets;
    QComboBox* cboAlign;
    QSpinBox *seFirstIndent, *seLeftIndent;
    ColorButton *cbBackColor, *cbForeColor;
    QDialogButtonBox* buttons;
};

} // namespace tamsel
