#pragma once

// Showing manuscript nodes: clicking a node of the tree writes the page of the node shown so
// far back into its record and fills the Part, Chapter or Scene page from the clicked node's
// record. Owns the three pages, the shown node (CurrentNode), the editor that formatting
// commands act on (ActiveEditor) and the seconds spent on the shown Scene (SceneSeconds).

#include "core/Clock.h"
#include "document/ProjectDocument.h"
#include "manuscript/TreeEditor.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QLineEdit;
class QStackedWidget;

namespace tamsel {

class RichEdit;
class TChapterPage;
class TPartPage;
class TScenePage;

// The reports of the Part and Chapter pages: emptied whenever the page is reset, filled when
// the shown node has a record.
class NodeReports {
  public:
    virtual ~NodeReports() = default;
    virtual void resetPart() = 0;
    virtual void resetChapter() = 0;
    virtual void showPart(const TMyTreeNode& part) = 0;
    virtual void showChapter(const TMyTreeNode& chapter) = 0;
};

class NodeViews : public QObject, public NodeViewHost {
    Q_OBJECT
  public:
    // The pages become pages 1–3 of nbPartChapterScene (page 0 is the welcome page).
    // currentZoom gives the window's zoom percentage whenever a zoom is applied; clock gives
    // a new scene's default dates.
    NodeViews(ImageTreeWidget* tvProject, ProjectDocument* doc, QStackedWidget* nbPartChapterScene,
              std::function<int()> currentZoom, QWidget* window, const Clock& clock = SystemClock());

    TPartPage* partPage() const { return m_part; }
    TChapterPage* chapterPage() const { return m_chapter; }
    TScenePage* scenePage() const { return m_scene; }

    // The editor that formatting commands act on (activeEditorChanged tells of a change).
    RichEdit* ActiveEditor() const;
    // Seconds spent on the shown Scene's content, over all sessions.
    qint32 SceneSeconds() const { return m_sceneSeconds; }
    // Counts one more second spent on the shown Scene; returns the new total.
    qint32 spendSceneSecond() { return ++m_sceneSeconds; }

    // NodeViewHost
    TMyTreeNode* CurrentNode() const override { return m_currentNode; }
    void forgetCurrentNode() override { m_currentNode = nullptr; }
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

    // Where the Part and Chapter reports go; none by default (then nothing is reported).
    void setReports(NodeReports* reports) { m_reports = reports; }
    // Where the Scene page's character choices come from; by default the "Char" records.
    void setCharacterChoices(std::function<QStringList()> choices) {
        m_characterChoices = std::move(choices);
    }

  signals:
    void activeEditorChanged(RichEdit* editor);
    // The scene timer runs while a Scene's content is shown, and stops otherwise.
    void sceneTimingChanged(bool running);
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
    void applyCurrentZoom() { ApplyZoom(m_zoom()); }

    std::function<int()> m_zoom;
    QWidget* m_window;
    TPartPage* m_part;
    TChapterPage* m_chapter;
    TScenePage* m_scene;
    TMyTreeNode* m_currentNode = nullptr;
    QPointer<RichEdit> m_activeEditor;
    qint32 m_sceneSeconds = 0;
    NodeReports* m_reports = nullptr;
    std::function<QStringList()> m_characterChoices;
};

} // namespace tamsel
