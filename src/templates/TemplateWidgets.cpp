/*
 * Builds two kinds of widget that several windows share. One is a picture button: a fixed 96 by 80
 * tool button with a 40 by 40 icon above its text, flat until hovered. The other is a page heading
 * label.
 */
#include "templates/TemplateWidgets.h"

#include <QLabel>
#include <QToolButton>

namespace tamsel {

QToolButton* NewPictureButton(QWidget* parent, const char* name, const QIcon& icon, const QString& text,
                              const QString& hint) {
    // The parent takes ownership, so the caller never deletes the button. The name becomes the
    // object name, which style sheets and lookups can find.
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

QLabel* NewPageTitle(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    // Scales the label's own default size rather than setting a fixed one, so headings follow the
    // system font. For example, a 10-point default becomes 14 points.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    label->setFont(f);
    return label;
}

} // namespace tamsel
