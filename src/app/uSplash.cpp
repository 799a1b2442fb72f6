/*
 * A frameless, always-on-top start-up window of fixed size, centred once on the primary screen's
 * available area. paintEvent draws the gradient, the SVG icon, the title and the subtitle. The one
 * child label, pushed to the bottom by a stretch, carries the status text that setStatus replaces
 * and status reads back.
 */
#include "app/uSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace tamsel {

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(520, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 22);
    layout->addStretch();
    lblStatusText = new QLabel(tr("Welcome to TaMsel DUZU"), this);
    lblStatusText->setObjectName(QStringLiteral("lblStatusText"));
    lblStatusText->setWordWrap(true);
    // Only the text colour and size are styled, so the label draws no background and the painted
    // gradient shows behind it.
    lblStatusText->setStyleSheet(QStringLiteral("color: #e8ecf4; font-size: 10pt;"));
    layout->addWidget(lblStatusText);
    // Centring uses the fixed size set above; with no primary screen the window keeps its default
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmSplash::setStatus(const QString& text) {
    lblStatusText->setText(text);
}
QString TfrmSplash::status() const {
    return lblStatusText->text();
}

void TfrmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient bg(0, 0, width(), height());
    bg.setColorAt(0, QColor(0x23, 0x2b, 0x3d));
    bg.setColorAt(1, QColor(0x3b, 0x2f, 0x52));
    p.fillRect(rect(), bg);

    // The icon is read from the resource on every paint.
    QSvgRenderer icon(QStringLiteral(":/tamselduzu/tamselduzu.svg"));
    icon.render(&p, QRectF(28, 32, 96, 96));

    QFont title = font();
    title.setPointSizeF(26);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xff, 0xff, 0xff));
    p.drawText(QRect(144, 40, width() - 160, 48), Qt::AlignLeft | Qt::AlignVCenter, tr("Tamsel DUZU"));
    QFont sub = font();
    sub.setPointSizeF(11);
    p.setFont(sub);
    p.setPen(QColor(0xc9, 0xcf, 0xdd));
    p.drawText(QRect(146, 88, width() - 160, 28), Qt::AlignLeft | Qt::AlignVCenter,
               tr("Write your novel, one scene at a time"));
}

} // namespace tamsel
