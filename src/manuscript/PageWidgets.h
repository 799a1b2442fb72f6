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

} // namespace tamsel::pages
