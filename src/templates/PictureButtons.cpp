/*
 * Builds one auto-raised tool button, fixed at 96 by 80 pixels, with a 40 by 40 icon above its
 * text and the hint as tooltip; the parent, when given, owns it.
 */
#include "templates/PictureButtons.h"

#include <QToolButton>

namespace tamsel {

QToolButton* NewPictureButton(QWidget* parent, const char* name, const QIcon& icon, const QString& text,
                              const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(icon);
    button->setIconSize(QSize(40, 40));
    button->setText(text);
    button->setToolTip(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(96, 80);
    button->setAutoRaise(true);
    return button;
}

} // namespace tamsel
