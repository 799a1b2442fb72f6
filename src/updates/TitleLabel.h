#pragma once

#include <QLabel>

namespace tamsel {

// The large bold heading over a page of these windows.
inline QLabel* NewTitleLabel(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    return title;
}

} // namespace tamsel
