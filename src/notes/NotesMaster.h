#pragma once

// The Notes Master: a free tree of notes kept beside the manuscript. Each node has a title,
// an icon and one rich-text note stored as "NMNote" + NodeID; the tree itself is stored as
// "NMTree" at every project save. The note shown in reNotesMaster belongs to CurrentNMNode and
// is written back when another node is clicked, when its node is deleted and at every save.

#include <QWidget>
#include <functional>

class QToolBar;

namespace tamsel {

class CommandRegistry;
class ImageTreeWidget;
class ProjectSession;
class RichEdit;
class TMyTreeNode;

class NotesMaster : public QWidget {
    Q_OBJECT
  public:
    // applyZoom zooms reNotesMaster to the editors' current zoom.
    NotesMaster(ProjectSession& session, CommandRegistry& commands, std::function<void()> applyZoom,
                QWidget* parent = nullptr);

    QToolBar* tbNotesMaster;
    ImageTreeWidget* tvNotesMaster;
    RichEdit* reNotesMaster;

    // The node whose note the editor shows, or nullptr.
    TMyTreeNode* CurrentNMNode() const { return m_current; }

    // Tool bar commands.
    void addUnderSelection(); // "Add Node" under the selection, or at the top level
    void addTopLevel();
    void deleteSelected();
    void renameSelected(); // "Edit Node"
    void exportWizard();

    // Tree events.
    void tvNotesMasterClick();
    void tvNotesMasterChange();

    void SaveNMNote(qint32 id);
    void LoadNMNote(qint32 id);
    void SaveNMTree();
    // Throws ProjectError for unreadable node attributes; the tree is then empty.
    void LoadNMTree();
    // The last node in tree order with this NodeID, or nullptr.
    TMyTreeNode* FindNMNode(qint32 id) const;

  private:
    void addNode(bool underSelection);
    TMyTreeNode* selectedNode() const;
    // Forgets the shown note without writing it: the editor is cleared.
    void dropCurrent();

    ProjectSession& m_session;
    std::function<void()> m_applyZoom;
    TMyTreeNode* m_current = nullptr;
};

} // namespace tamsel
