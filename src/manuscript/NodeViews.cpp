/*
 * Shows the project tree's selected node on a part, chapter or scene page, stacked after the
 * welcome page at index 0, and moves each node's record between those pages and the project
 * document. A tree click saves the shown node and loads the clicked one; only after that does it
 * switch page and set m_currentNode. A load error puts the previous node back. It also tracks
 * which of the pages' rich editors is active, announces changes through activeEditorChanged and
 * applies the current zoom to it.
 */
#include "manuscript/NodeViews.h"

#include "core/TextUtils.h"
#include "document/ProjectError.h"
#include "document/TreeImages.h"
#include "manuscript/ChapterPage.h"
#include "manuscript/PartPage.h"
#include "manuscript/ProjectTree.h"
#include "manuscript/SceneCharacters.h"
#include "manuscript/ScenePage.h"
#include "platform/Dialogs.h"
#include "platform/RichEdit.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QStackedWidget>

namespace tamsel {

NodeViews::NodeViews(ImageTreeWidget* tvProject, ProjectDocument* doc, QStackedWidget* nbPartChapterScene,
                     std::function<int()> currentZoom, QWidget* window, const Clock& clock)
    : QObject(window), m_tree(tvProject), m_doc(doc), m_pages(nbPartChapterScene),
      m_zoom(std::move(currentZoom)), m_window(window) {
    // The pages take the indexes after the welcome page, so a node of level L shows page L + 1,
    // with scenes and deeper levels at 3.
    m_part = new TPartPage(m_pages);
    m_chapter = new TChapterPage(m_pages);
    m_scene = new TScenePage(clock, m_pages);
    m_pages->insertWidget(1, m_part);
    m_pages->insertWidget(2, m_chapter);
    m_pages->insertWidget(3, m_scene);

    m_characterChoices = [this] { return CharacterShortNames(*m_doc); };

    // A click shows the node; moving the selection with the keys does not.
    connect(m_tree, &QTreeWidget::itemClicked, this, [this] { tvProjectClick(); });
    // A rename in the tree shows in the title box, unless the box holds a title being typed.
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        QLineEdit* box = titleBox();
        if (box && item == m_currentNode && !box->isModified()) box->setText(item->text(0));
    });
    for (QLineEdit* box : {m_part->txtPartTitle, m_chapter->txtChapterTitle})
        connect(box, &QLineEdit::editingFinished, this, &NodeViews::applyTitle);
    auto choose = [this](RichEdit* editor) {
        setActiveEditor(editor);
        applyCurrentZoom();
    };
    connect(m_part, &TPartPage::editorChosen, this, choose);
    connect(m_chapter, &TChapterPage::editorChosen, this, choose);
    connect(m_scene, &TScenePage::pcSceneChange, this,
            [this](int index) { emit sceneTimingChanged(index == 0); });
    for (RichEdit* e : {m_part->rePartNotes, m_part->rePartPlan, m_chapter->reChapterNotes,
                        m_chapter->reChapterPlan, m_scene->reEdit}) {
        // Both the editor and its viewport are watched, since mouse releases reach the viewport
        // rather than the editor itself.
        e->installEventFilter(this);
        e->viewport()->installEventFilter(this);
    }
}

bool NodeViews::eventFilter(QObject* watched, QEvent* event) {
    // rePartNotesClick / rePartNotesKeyUp: the editor clicked or typed in becomes the active one.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease) {
        QObject* target = watched;
        // A watched widget that isn't a RichEdit is a viewport, so its parent is the editor to
        // pick.
        if (auto* w = qobject_cast<QWidget*>(watched); w && !qobject_cast<RichEdit*>(w)) target = w->parent();
        if (auto* editor = qobject_cast<RichEdit*>(target)) {
            setActiveEditor(editor);
            applyCurrentZoom();
        }
    }
    return QObject::eventFilter(watched, event);
}

RichEdit* NodeViews::ActiveEditor() const {
    return m_activeEditor;
}

void NodeViews::setActiveEditor(RichEdit* editor) {
    if (m_activeEditor == editor) return;
    m_activeEditor = editor;
    emit activeEditorChanged(editor);
}

void NodeViews::ApplyZoom(int percent) {
    // Maps a percent to the pair passed to setZoom: 25 gives 16/64 = 0.25, and 150 gives 48/32 =
    // 1.5.
    static const QHash<int, std::pair<int, int>> ratios{{10, {1, 10}},  {25, {16, 64}}, {50, {32, 64}},
                                                        {75, {48, 64}}, {100, {1, 1}},  {150, {48, 32}},
                                                        {200, {2, 1}},  {300, {3, 1}},  {500, {5, 1}}};
    if (!m_activeEditor) return;
    const auto ratio = ratios.constFind(percent);
    if (ratio == ratios.constEnd())
        m_activeEditor->setZoomOff();
    else
        m_activeEditor->setZoom(ratio->first, ratio->second);
    m_activeEditor->setFocus();
}

qint64 NodeViews::CountSceneWords() const {
    // Always counts the scene page's main editor, whatever node is shown.
    return CountWords(m_scene->reEdit->plainText());
}

QLineEdit* NodeViews::titleBox() const {
    if (!m_currentNode) return nullptr;
    // Only parts and chapters have a title box; scenes get nullptr, so title handling skips them.
    switch (m_currentNode->level()) {
    case 0:
        return m_part->txtPartTitle;
    case 1:
        return m_chapter->txtChapterTitle;
    default:
        return nullptr;
    }
}

void NodeViews::applyTitle() {
    QLineEdit* box = titleBox();
    // Only edits made by the user count: setText clears isModified, so a box filled from code is
    // left alone.
    if (!box || !box->isModified()) return;
    if (!box->text().isEmpty()) m_currentNode->setText(0, box->text());
    // Writing back clears isModified, so a later editingFinished or save does not apply the same
    // edit twice.
    box->setText(m_currentNode->text(0)); // an empty title shows the name again
}

void NodeViews::SaveNodeRecord(TMyTreeNode* node) {
    if (!node) return;
    // A title still being typed reaches the tree item before the record is written.
    if (node == m_currentNode) applyTitle();
    switch (node->level()) {
    case 0:
        SavePartRecord(node->NodeID);
        break;
    case 1:
        SaveChapterRecord(node->NodeID);
        break;
    default:
        SaveSceneRecord(node->NodeID);
        break;
    }
}

const XmlElement* NodeViews::LoadPartRecord(const TMyTreeNode& node) {
    const qint32 id = node.NodeID;
    // The page and reports are cleared before the record is looked up, so a node without a record
    // shows an empty page and returns nullptr.
    m_part->resetPage();
    if (m_reports) m_reports->resetPart();
    const XmlElement* record = m_doc->record(PartRecord::elementName(id));
    // The notes editor becomes active and zoomed before the record is read, so it is set even when
    // no record exists.
    setActiveEditor(m_part->rePartNotes);
    applyCurrentZoom();
    if (record) {
        m_part->fill(PartRecord::fromElement(*record));
        if (m_reports) m_reports->showPart(node);
        applyCurrentZoom();
    }
    return record;
}

void NodeViews::SavePartRecord(qint32 id) {
    m_doc->putRecord(m_part->toRecord().toElement(id));
}

const XmlElement* NodeViews::LoadChapterRecord(const TMyTreeNode& node) {
    const qint32 id = node.NodeID;
    m_chapter->colourSplitter(node.imageIndex());
    m_chapter->resetPage();
    if (m_reports) m_reports->resetChapter();
    m_part->SpeedButton3Click(0);
    const XmlElement* record = m_doc->record(ChapterRecord::elementName(id));
    setActiveEditor(m_chapter->reChapterNotes);
    applyCurrentZoom();
    if (record) {
        m_chapter->fill(ChapterRecord::fromElement(*record));
        if (m_reports) m_reports->showChapter(node);
        applyCurrentZoom();
    }
    return record;
}

void NodeViews::SaveChapterRecord(qint32 id) {
    m_doc->putRecord(m_chapter->toRecord().toElement(id));
}

const XmlElement* NodeViews::LoadSceneRecord(const TMyTreeNode& node) {
    const qint32 id = node.NodeID;
    m_scene->resetPage(node.imageIndex() == TreeImage::DataScene);
    // Seconds start at 0 and timing is shown as on; a record with a time replaces the seconds
    // below.
    m_sceneSeconds = 0;
    emit sceneTimingChanged(true);
    const XmlElement* record = m_doc->record(SceneRecord::elementName(id));
    setActiveEditor(m_scene->reEdit);
    applyCurrentZoom();
    if (record) {
        const SceneRecord r = SceneRecord::fromElement(*record); // may throw before the page changes
        if (r.hasTime) m_sceneSeconds = qint32(r.seconds);
        m_scene->fill(r);
        const QStringList characters = m_characterChoices();
        m_scene->setCharacterChoices(characters);
        // The viewpoint defaults to the first character only when the record left it empty and
        // characters exist.
        if (!characters.isEmpty() && m_scene->cboViewpoint->currentText().isEmpty())
            m_scene->cboViewpoint->setEditText(characters.first());
        applyCurrentZoom();
    }
    return record;
}

void NodeViews::SaveSceneRecord(qint32 id) {
    QStringList inScene = m_scene->charactersInScene();
    // The page's character list goes through DetectSceneCharacters with the scene text and the
    // project's names, and the result is put back on the page before the record is built.
    DetectSceneCharacters(ReadCharacterNames(*m_doc), m_scene->reEdit->plainText(), inScene);
    m_scene->setCharactersInScene(inScene);
    SceneRecord r = m_scene->toRecord();
    // The word count and the seconds come from this object, not from the page.
    r.wordCount = CountSceneWords();
    r.seconds = m_sceneSeconds;
    m_doc->putRecord(r.toElement(id));
}

void NodeViews::loadNode(TMyTreeNode* node) {
    switch (node->level()) {
    case 0:
        LoadPartRecord(*node);
        break;
    case 1:
        LoadChapterRecord(*node);
        break;
    default:
        LoadSceneRecord(*node);
        break;
    }
}

void NodeViews::showWelcome() {
    m_currentNode = nullptr;
    m_pages->setCurrentIndex(0);
    emit sceneTimingChanged(false);
    setActiveEditor(nullptr);
}

void NodeViews::tvProjectClick() {
    auto* sel = dynamic_cast<TMyTreeNode*>(m_tree->currentItem());
    if (!sel) {
        // Nothing left to show (the shown node was deleted with the rest of the tree).
        if (!m_currentNode) showWelcome();
        return;
    }
    // The shown node is saved before anything is loaded, so its edits survive even when the load
    // below fails.
    if (m_currentNode) SaveNodeRecord(m_currentNode);
    try {
        loadNode(sel);
    } catch (const ProjectError& e) {
        // The page was reset for the clicked node; give it back to the node shown before (whose
        // record was just written), so that no record ever receives another node's content.
        Dialogs().error(m_window, e.message());
        // The page index has not changed yet, so reloading the previous node restores the page
        // still on screen; if that also fails, the welcome page is shown.
        if (m_currentNode) {
            try {
                loadNode(m_currentNode);
            } catch (const ProjectError&) {
                showWelcome();
            }
        }
        // Covers a failed click when no node was shown before.
        if (!m_currentNode) showWelcome();
        return;
    }
    const int level = std::min(sel->level(), 2);
    m_pages->setCurrentIndex(level + 1);
    // For scenes, this replaces reEdit, which LoadSceneRecord set, with the notes editor.
    setActiveEditor(level == 0   ? m_part->rePartNotes
                    : level == 1 ? m_chapter->reChapterNotes
                                 : m_scene->reNotes);
    applyCurrentZoom();
    // Set only after a successful load, so a failed load leaves the previous node as current.
    m_currentNode = sel;
    if (level == 0)
        m_part->txtPartTitle->setText(sel->text(0));
    else if (level == 1)
        m_chapter->txtChapterTitle->setText(sel->text(0));
    emit nodeShown(sel);
}

void NodeViews::clear() {
    showWelcome();
}

} // namespace tamsel
