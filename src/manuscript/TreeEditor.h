#pragma once

// Editing the manuscript tree: the tool bar above it and its pop-up menu. Adds, deletes (with
// the records below), renames, moves among siblings, and sets scene kinds, chapter colours and
// flags.

#include "document/ProjectDocument.h"
#include "manuscript/TMyTreeNode.h"
#include "manuscript/uAddToTree.h"

#include <QObject>
#include <functional>

class QAction;
class QIcon;
class QMenu;
class QToolBar;
class QToolButton;

namespace tamsel {

class CommandRegistry;

// What the tree editor needs from the pages that show a node.
class NodeViewHost {
  public:
    virtual ~NodeViewHost() = default;
    virtual TMyTreeNode* CurrentNode() const = 0;
    // Forget the shown node without writing its page (its record is gone).
    virtual void forgetCurrentNode() = 0;
    // Show the tree's selected node again (writes the shown page back first); with nothing
    // selected and nothing shown, the welcome page.
    virtual void tvProjectClick() = 0;
};

class TreeEditor : public QObject {
    Q_OBJECT
  public:
    // The tool bar's buttons and the pop-up menu's entries are commands registered in commands.
    TreeEditor(ImageTreeWidget* tvProject, ProjectDocument* doc, NodeViewHost* views,
               CommandRegistry& commands, QWidget* window);

    QToolBar* ToolBar6;
    QToolButton* ToolButton5;  // add; right button: quick Scene
    QToolButton* ToolButton10; // delete
    QToolButton* ToolButton11; // rename
    QToolButton* btnMoveUp;
    QToolButton* btnMoveDown;
    QToolButton* btnMove; // never enabled
    QMenu* popTree;

    void ToolButton5Click();
    void ToolButton5MouseDown(Qt::MouseButton button);
    void ToolButton10Click();
    void ToolButton11Click();
    void btnMoveUpClick();
    void btnMoveDownClick();
    void MenuItem34Click();        // Unused toggle
    void MenuItem36Click();        // Data toggle
    void MenuItem8Click(int tag);  // chapter coding, 0 Plain … 8 Purple
    void MenuItem16Click(int tag); // flagging: the tag is the state image, -1 none

    // Adds a node of the kind under the selected node as the add dialog does once accepted;
    // returns it, or nullptr when the selection does not allow that kind.
    TMyTreeNode* addNode(TfrmAddToTree::Kind kind, const QString& title);

  private:
    TMyTreeNode* selected() const;
    void buildMenu();
    QAction* addCommand(QMenu* menu, const QString& id, const QString& caption, const QIcon& icon,
                        std::function<void()> handler);
    bool eventFilter(QObject* watched, QEvent* event) override;

    ImageTreeWidget* m_tree;
    ProjectDocument* m_doc;
    NodeViewHost* m_views;
    CommandRegistry& m_commands;
    QWidget* m_window;
};

// The record element name of a manuscript node by its level: "Part", "Chapter" or "Scene" + id.
QString RecordNameFor(const TMyTreeNode* node);

} // namespace tamsel
