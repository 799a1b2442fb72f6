#include "manuscript/PageWidgets.h"

namespace tamsel::pages {

QGroupBox* captioned(const QString& caption, QWidget* content, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(content);
    return box;
}

QToolButton* pageButton(const char* name, const QString& caption, int tag, QButtonGroup* group, QWidget* parent) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(caption.trimmed());
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(84);
    b->setProperty("tag", tag);
    group->addButton(b, tag);
    return b;
}

void pressTag(QButtonGroup* group, int tag) {
    if (QAbstractButton* b = group->button(tag)) b->setChecked(true);
}

} // namespace tamsel::pages
