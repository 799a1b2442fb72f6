#include "platform/ColorButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace tamsel {

ColorButton::ColorButton(const QColor& color, QWidget* parent) : QToolButton(parent), m_color(color) {
    setAutoRaise(true);
    setIconSize(QSize(22, 16));
    connect(this, &QToolButton::clicked, this, &ColorButton::pick);
    paintSwatch();
}

void ColorButton::setColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    paintSwatch();
    emit colorChanged(color);
}

void ColorButton::pick() {
    const QColor chosen = QColorDialog::getColor(m_color, this, toolTip());
    if (chosen.isValid()) setColor(chosen);
}

void ColorButton::paintSwatch() {
    QPixmap swatch(iconSize());
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(QColor(0x8a, 0x92, 0xa6));
    painter.setBrush(m_color.isValid() ? m_color : QColor(Qt::white));
    painter.drawRoundedRect(QRectF(swatch.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    setIcon(QIcon(swatch));
}

} // namespace tamsel
