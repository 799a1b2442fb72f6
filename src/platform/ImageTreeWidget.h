#pragma once

// A tree view whose nodes carry an image index and a state-image index into two image lists,
// the way the manuscript and notes trees describe their icons and flags.

#include <QIcon>
#include <QList>
#include <QTreeWidget>

namespace tamsel {

class ImageTreeItem : public QTreeWidgetItem {
  public:
    explicit ImageTreeItem(const QString& text, int type = QTreeWidgetItem::UserType);

    int imageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);
    // -1 for none.
    int stateIndex() const { return m_stateIndex; }
    void setStateIndex(int index);
    // Depth: 0 for a top-level node.
    int level() const;
    // Re-reads the icon from the owning tree's image lists.
    void refreshIcon();

  private:
    int m_imageIndex = -1;
    int m_stateIndex = -1;
};

class ImageTreeWidget : public QTreeWidget {
    Q_OBJECT
  public:
    explicit ImageTreeWidget(QWidget* parent = nullptr);

    void setImageList(const QList<QIcon>& images);
    void setStateImageList(const QList<QIcon>& images);
    // The node's picture: its state image (when set) beside its image.
    QIcon nodeIcon(int imageIndex, int stateIndex) const;
    // Every node in display order (each before its children).
    QList<ImageTreeItem*> allNodes() const;

  private:
    void refreshAllIcons();

    QList<QIcon> m_images;
    QList<QIcon> m_states;
    int m_baseIconSize = 16;
};

} // namespace tamsel
