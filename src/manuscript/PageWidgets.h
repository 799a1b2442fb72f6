#pragma once

// Small builders shared by the node pages: named controls, captioned boxes and the group of
// page buttons of which exactly one is down.

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

namespace tamsel::pages {

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A box with a caption holding one control.
QGroupBox* captioned(const QString& caption, QWidget* content, QWidget* parent = nullptr);

// A checkable, flat page button whose tag is its page number.
QToolButton* pageButton(const char* name, const QString& caption, int tag, QButtonGroup* group,
                        QWidget* parent);

// "Caption:" and a large, bold title field in one row.
QHBoxLayout* titleRow(const QString& caption, QLineEdit* field, QWidget* parent);

// The "Export" tab: a "General Options" box holding the check boxes.
QWidget* exportPage(const QList<QCheckBox*>& boxes, QWidget* parent);

// Puts the group's button with this tag down.
void pressTag(QButtonGroup* group, int tag);

// Leaving a page writes back what it was given, except where the user changed a control: a
// control cannot always show a stored value as it is (a rating beyond the bar, a text longer
// than a line edit takes, RTF that reads back differently), and showing must not rewrite it.
// `result` starts as the record shown; a value of the controls now that differs from the one
// they showed replaces it.
template <typename T> void takeEdited(T& result, const T& now, const T& shown) {
    if (now != shown) result = now;
}
template <typename T, std::size_t N>
void takeEdited(std::array<T, N>& result, const std::array<T, N>& now, const std::array<T, N>& shown) {
    for (std::size_t i = 0; i < N; ++i)
        takeEdited(result[i], now[i], shown[i]);
}

} // namespace tamsel::pages
