/*
 * Creates horizontal header views used as standalone bars. A QStandardItemModel with no rows and
 * one column per section, owned by the header, holds the texts, which HeaderText and SetHeaderText
 * read and change by section index.
 */
#include "platform/HeaderBar.h"

#include <QStandardItemModel>

namespace tamsel {

QHeaderView* NewHeaderBar(const char* name, const QStringList& sections, HeaderSizing sizing,
                          QWidget* parent) {
    auto* header = new QHeaderView(Qt::Horizontal, parent);
    header->setObjectName(QString::fromLatin1(name));
    auto* model = new QStandardItemModel(0, int(sections.size()), header);
    model->setHorizontalHeaderLabels(sections);
    header->setModel(model);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    if (sizing == HeaderSizing::Equal) {
        header->setSectionResizeMode(QHeaderView::Stretch);
    } else {
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setStretchLastSection(true);
    }
    header->setDefaultAlignment(Qt::AlignCenter);
    // Fixed to the font's line height plus 12 pixels of padding.
    header->setFixedHeight(header->fontMetrics().height() + 12);
    return header;
}

// Unlike SetHeaderText, this expects a header that has a model.
QString HeaderText(const QHeaderView* header, int section) {
    return header->model()->headerData(section, Qt::Horizontal).toString();
}

void SetHeaderText(QHeaderView* header, int section, const QString& text) {
    if (header && header->model()) header->model()->setHeaderData(section, Qt::Horizontal, text);
}

} // namespace tamsel
