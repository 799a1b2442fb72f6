#pragma once

// Showing manuscript nodes: clicking a node of the tree writes the page of the node shown so
// far back into its record and fills the Part, Chapter or Scene page from the clicked node's
// record. Owns the three pages, the shown node (CurrentNode) and the editor that formatting
// commands act on (ActiveEditor).

#include "document/ProjectDocument.h"
#include "manuscript/TreeEditor.h"

#include <QObject>
#include <QPointer>

class QLineEdit;
class QStackedWidget;
class QTimer;

namespace tamsel {

class RichEdit;
class TChapterPage;
class TPartPage;
class TScenePage;

class NodeViews : public QObject, public NodeViewHost {
    Q_OBJECT
  public:
    // The pages become pages 1–3 of nbPartChapterScene (page 0 is the welcome page).
    // currentZoom is the main window's zoom percentage, read whenever a zoom is applied.
    NodeViews(ImageTreeWidget* tvProject, ProjectDocument* doc, QStackedWidget* nbPartChapterScene,
              const int* currentZoom, QWidget* window);

    TPartPage* partPage() const { return m_part; }
    TChapterPage* chapterPage() const { return m_chapter; }
    TScenePage* scenePage() const { return m_scene; }

    TMyTreeNode* CurrentNode = nullptr;
    QPointer<RichEdit> ActiveEditor;
    // Seconds spent on the shown Scene's content, over all sessions.
    qint32 SceneSeconds = 0;
    // The scene statistics timer, enabled whenever a Scene is shown (may be unset).
    QTimer* tmrScene = nullptr;

    // NodeViewHost
    TMyTreeNode* currentNode() const override { return CurrentNode; }
    void forgetCurrentNode() override { CurrentNode = nullptr; }
    void tvProjectClick() override;

    // Writes a node's page back into its record by the node's level; nothing for none.
    void SaveNodeRecord(TMyTreeNode* node);
    // Each resets its page for the node (its kind and colour, not the tree's selection's), then
    // fills it from the node's record when there is one (returned).
    const XmlElement* LoadPartRecord(const TMyTreeNode& node);
    const XmlElement* LoadChapterRecord(const TMyTreeNode& node);
    const XmlElement* LoadSceneRecord(const TMyTreeNode& node);
    void SavePartRecord(qint32 id);
    void SaveChapterRecord(qint32 id);
    void SaveSceneRecord(qint32 id);
    // Words in the scene text.
    qint64 CountSceneWords() const;
    // Zooms ActiveEditor to the percentage's ratio (other percentages: 100 %) and focuses it.
    void ApplyZoom(int percent);
    void setActiveEditor(RichEdit* editor);
    // After a new project is loaded: nothing is shown, the welcome page is up.
    void clear();

    // The reports of the Part and Chapter pages: emptied whenever the page is reset, filled
    // when the shown node has a record. Unset hooks do nothing.
    struct ReportHooks {
        std::function<void()> resetPart, resetChapter;
        std::function<void(const TMyTreeNode&)> buildPart, buildChapter;
    } reports;

    // Where the Scene page's character choices come from; by default the "Char" records.
    std::function<QStringList()> characterChoices;

  signals:
    void activeEditorChanged(RichEdit* editor);
    // A node's page is now shown (after the load succeeded).
    void nodeShown(TMyTreeNode* node);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void loadNode(TMyTreeNode* node);
    void showWelcome();
    // The Part or Chapter title box of the shown node, if it has one.
    QLineEdit* titleBox() const;
    // A title typed into the shown Part's or Chapter's box renames its node; an empty one
    // changes nothing.
    void applyTitle();

    ImageTreeWidget* m_tree;
    ProjectDocument* m_doc;
    QStackedWidget* m_pages;
    const int* m_zoom;
    QWidget* m_window;
    TPartPage* m_part;
    TChapterPage* m_chapter;
    TScenePage* m_scene;
};

} // namespace tamsel
