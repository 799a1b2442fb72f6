/*
 * Shows a colour as a painted icon on an auto-raise tool button. Clicking opens the colour dialog,
 * and a valid choice goes through setColor, which repaints the icon and emits colorChanged only
 * when the colour differs. The icon is rebuilt from m_color and m_kind each time, so both must be
 * set before paintSwatch runs, as the constructor does.
 */
#include "platform/ColorButton.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace tamsel {

ColorButton::ColorButton(const QColor& color, QWidget* parent, Kind kind)
    : QToolButton(parent), m_color(color), m_kind(kind) {
    setAutoRaise(true);
    // The swatch is wider than tall; the Text and Highlight kinds draw letters and get a 20 by 20
    // icon.
    setIconSize(kind == Kind::Swatch ? QSize(22, 16) : QSize(20, 20));
    connect(this, &QToolButton::clicked, this, &ColorButton::pick);
    paintSwatch();
}

void ColorButton::setColor(const QColor& color) {
    // An equal colour returns early, so a handler that sets the colour it was given does not emit
    // again.
    if (color == m_color) return;
    m_color = color;
    paintSwatch();
    emit colorChanged(color);
}

void ColorButton::pick() {
    const QColor chosen = QColorDialog::getColor(m_color, this, toolTip());
    // A cancelled dialog returns an invalid colour, which leaves the button unchanged.
    if (chosen.isValid()) setColor(chosen);
}

void ColorButton::paintSwatch() {
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels and tagged with the ratio, so the icon stays sharp on high-DPI
    // screens.
    QPixmap swatch(iconSize() * ratio);
    swatch.setDevicePixelRatio(ratio);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = m_color.isValid() ? m_color : QColor(Qt::white);
    const QColor outline(0x8a, 0x92, 0xa6);
    const QRectF box(QPointF(0, 0), QSizeF(iconSize()));
    QFont letterFont = font();
    letterFont.setBold(true);
    letterFont.setPixelSize(int(box.height() * 0.62));
    painter.setFont(letterFont);
    switch (m_kind) {
    case Kind::Swatch:
        painter.setPen(outline);
        painter.setBrush(colour);
        painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        break;
    case Kind::Text: {
        painter.setPen(QColor(0x2b, 0x32, 0x45));
        painter.drawText(box.adjusted(0, -1, 0, -box.height() * 0.25), Qt::AlignCenter, QStringLiteral("A"));
        // For a 20 by 20 icon the bar starts at y 15, is about 4.4 high and spans x 2 to 18, under
        // the letter drawn in the upper three quarters.
        const QRectF bar(box.left() + 2, box.bottom() - box.height() * 0.25, box.width() - 4,
                         box.height() * 0.22);
        painter.setPen(outline);
        painter.setBrush(colour);
        painter.drawRect(bar);
        break;
    }
    case Kind::Highlight:
        painter.setPen(outline);
        painter.setBrush(colour);
        painter.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        painter.setPen(QColor(0x2b, 0x32, 0x45));
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("ab"));
        break;
    }
    painter.end();
    setIcon(QIcon(swatch));
}

} // namespace tamsel
