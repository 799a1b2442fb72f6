/*
 * Items keep an image index and a state index, and the widget keeps the two icon lists; an item
 * asks its tree to compose its icon, and setting either list refreshes every node. An item gets no
 * icon until it belongs to an ImageTreeWidget and is refreshed, so indexes set before insertion
 * take effect at the next refresh.
 */
#include "platform/ImageTreeWidget.h"

#include <QHeaderView>
#include <QPainter>

namespace tamsel {

ImageTreeItem::ImageTreeItem(const QString& text, int type) : QTreeWidgetItem(type) {
    setText(0, text);
}

void ImageTreeItem::setImageIndex(int index) {
    m_imageIndex = index;
    refreshIcon();
}

void ImageTreeItem::setStateIndex(int index) {
    m_stateIndex = index;
    refreshIcon();
}

int ImageTreeItem::level() const {
    int depth = 0;
    for (const QTreeWidgetItem* p = parent(); p; p = p->parent())
        ++depth;
    return depth;
}

void ImageTreeItem::refreshIcon() {
    // An item in a plain QTreeWidget, or in no tree, keeps its current icon.
    if (auto* tree = qobject_cast<ImageTreeWidget*>(treeWidget()))
        setIcon(0, tree->nodeIcon(m_imageIndex, m_stateIndex));
}

ImageTreeWidget::ImageTreeWidget(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    header()->setStretchLastSection(true);
}

void ImageTreeWidget::setImageList(const QList<QIcon>& images) {
    m_images = images;
    refreshAllIcons();
}

void ImageTreeWidget::setStateImageList(const QList<QIcon>& images) {
    m_states = images;
    // With state images the icon holds two 16-pixel slots and a 2-pixel gap, giving 34 by 16.
    setIconSize(images.isEmpty() ? QSize(m_baseIconSize, m_baseIconSize)
                                 : QSize(2 * m_baseIconSize + 2, m_baseIconSize));
    refreshAllIcons();
}

QIcon ImageTreeWidget::nodeIcon(int imageIndex, int stateIndex) const {
    // An index outside its list gives an empty slot rather than failing.
    const bool hasImage = imageIndex >= 0 && imageIndex < m_images.size();
    if (m_states.isEmpty()) return hasImage ? m_images[imageIndex] : QIcon();
    // With a state image list every node keeps a slot for its flag before its picture, so that
    // titles line up whether or not a node is flagged.
    const bool hasState = stateIndex >= 0 && stateIndex < m_states.size();
    const int s = m_baseIconSize;
    const qreal dpr = devicePixelRatioF();
    QPixmap pm(QSize(2 * s + 2, s) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    if (hasState) m_states[stateIndex].paint(&p, QRect(0, 0, s, s));
    if (hasImage) m_images[imageIndex].paint(&p, QRect(s + 2, 0, s, s));
    p.end();
    return QIcon(pm);
}

QList<ImageTreeItem*> ImageTreeWidget::allNodes() const {
    QList<ImageTreeItem*> out;
    // The iterator needs a non-const tree; it only reads here.
    QTreeWidgetItemIterator it(const_cast<ImageTreeWidget*>(this));
    for (; *it; ++it)
        if (auto* n = dynamic_cast<ImageTreeItem*>(*it)) out.append(n);
    return out;
}

void ImageTreeWidget::refreshAllIcons() {
    for (ImageTreeItem* n : allNodes())
        n->refreshIcon();
}

} // namespace tamsel
