/*
 * Builds the shared pieces of the node pages out of Qt widgets and layouts, each handed back for
 * the caller to place. Page buttons join an exclusive group under their tag, and pressTag puts one
 * down by that tag.
 */
#include "manuscript/PageWidgets.h"

#include <QCoreApplication>
#include <QLabel>

namespace tamsel::pages {

QGroupBox* captioned(const QString& caption, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(content);
    return box;
}

QToolButton* pageButton(const char* name, const QString& caption, int tag, QButtonGroup* group,
                        QWidget* parent) {
    auto* b = named(new QToolButton(parent), name);
    // trimmed drops the leading blanks that captions such as "   Notes" carry.
    b->setText(caption.trimmed());
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(84);
    // The tag is both the button's "tag" property and its id in the group, so idClicked passes it
    // straight on as a page number.
    b->setProperty("tag", tag);
    group->addButton(b, tag);
    return b;
}

QHBoxLayout* titleRow(const QString& caption, QLineEdit* field, QWidget* parent) {
    auto* row = new QHBoxLayout;
    QFont big = field->font();
    // The title font is 1.3 times the field's own size and bold, e.g. 9 pt becomes 11.7 pt.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    field->setFont(big);
    row->addWidget(new QLabel(caption, parent));
    // Stretch 1 gives the field all the width the caption label leaves.
    row->addWidget(field, 1);
    return row;
}

QWidget* exportPage(const QList<QCheckBox*>& boxes, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    auto* options = new QWidget(page);
    auto* optionsLayout = new QVBoxLayout(options);
    for (QCheckBox* b : boxes) {
        // The boxes may arrive without a parent; this moves them into the options box.
        b->setParent(options);
        optionsLayout->addWidget(b);
    }
    layout->addWidget(
        captioned(QCoreApplication::translate("tamsel::pages", "General Options"), options, page));
    layout->addStretch();
    return page;
}

void pressTag(QButtonGroup* group, int tag) {
    // A tag with no button changes nothing. setChecked does not emit the group's idClicked, so a
    // click handler can call this without running again.
    if (QAbstractButton* b = group->button(tag)) b->setChecked(true);
}

} // namespace tamsel::pages
