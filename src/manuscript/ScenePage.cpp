/*
 * Builds the Scene page and moves one SceneRecord in and out of its controls. Two page buttons
 * switch a tab widget whose tab bar is hidden: the first tab holds the scene text editor, the
 * second a tree whose nodes each carry the index of the property page that a stacked widget shows.
 * resetPage or fill loads the controls and then takes a snapshot of what they show. toRecord
 * compares the controls against that snapshot to decide, field by field, whether the user's value
 * or the filled record's value goes back.
 */
#include "manuscript/ScenePage.h"

#include "manuscript/DayDateEdit.h"
#include "manuscript/PageWidgets.h"
#include "platform/RichEdit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>

namespace tamsel {

using pages::captioned;
using pages::named;

// Item texts in display order; together with SetListLines, these lists are the whole storage of a
// scene's threads, characters, locations and items.
QStringList ListLines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Replaces every item, so an empty lines list leaves the widget empty rather than keeping the old
// lines.
void SetListLines(QListWidget* list, const QStringList& lines) {
    list->clear();
    list->addItems(lines);
}

// Each button's id in the group is its position in items, and that id is what itemIndex and
// setItemIndex read and write.
RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget(this);
    auto* row = new QHBoxLayout(inner);
    m_group = new QButtonGroup(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], inner);
        m_group->addButton(b, i);
        buttons << b;
        row->addWidget(b);
    }
    row->addStretch();
    outer->addWidget(captioned(caption, inner, this));
}

// The id of the checked button, or -1 when none is checked, as after setItemIndex with an index
// that matches no button.
int RadioGroup::itemIndex() const {
    return m_group->checkedId();
}

// An index that has a button checks it, and the group's exclusivity unchecks the other one; any
// other index, e.g. -1 or 2 for a two-button group, clears the selection.
void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = m_group->button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group will not let its checked button be unchecked directly, so exclusivity
        // is switched off for this one call and then restored.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

TScenePage::TScenePage(const Clock& clock, QWidget* parent) : QWidget(parent), m_clock(clock) {
    setObjectName(QStringLiteral("pgScene"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    pageButtons = new QButtonGroup(this);
    auto* buttonRow = new QHBoxLayout;
    // The third argument is the button's id in pageButtons, and it equals the tab index
    // SpeedButton6Click gives pcScene: 0 for Content, 1 for Properties.
    SpeedButton6 = pages::pageButton("SpeedButton6", tr(" Content"), 0, pageButtons, this);
    SpeedButton7 = pages::pageButton("SpeedButton7", tr("Properties"), 1, pageButtons, this);
    buttonRow->addWidget(SpeedButton6);
    buttonRow->addWidget(SpeedButton7);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);

    pcScene = named(new QTabWidget(this), "pcScene");
    // The page buttons switch the tabs; the tab bar itself stays out of the way.
    pcScene->tabBar()->hide();
    pcScene->setDocumentMode(true);
    pcScene->addTab(buildContentTab(), tr("Content"));
    pcScene->addTab(buildPropertiesTab(), tr("Properties"));
    layout->addWidget(pcScene, 1);

    // idClicked passes the button's id, so both buttons reach the same handler with their own tab
    // index.
    connect(pageButtons, &QButtonGroup::idClicked, this, &TScenePage::SpeedButton6Click);
    // Re-emits each tab change as the page's pcSceneChange signal, including changes made from
    // code by SpeedButton6Click.
    connect(pcScene, &QTabWidget::currentChanged, this, &TScenePage::pcSceneChange);
    // Only a mouse click on a node switches the property page; setting the current node from code
    // does not emit itemClicked, which is why resetPage sets the stacked page itself.
    connect(tvScene_Prop, &QTreeWidget::itemClicked, this, &TScenePage::tvScene_PropClick);
    // Needs every control built above, because it writes each one and takes the first snapshot, so
    // toRecord already works before any fill.
    resetPage(false);
}

QWidget* TScenePage::buildContentTab() {
    auto* page = new QWidget(pcScene);
    // Kept so that setStatsHeader can later add its header below the editor.
    m_contentLayout = new QVBoxLayout(page);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    reEdit = named(new RichEdit(page), "reEdit");
    // Stretch 1 gives the editor all the spare height, so a header added later takes only its own.
    m_contentLayout->addWidget(reEdit, 1);
    return page;
}

// Each call appends another widget beneath the editor; it relies on buildContentTab having run,
// which the constructor ensures.
void TScenePage::setStatsHeader(QWidget* header) {
    m_contentLayout->addWidget(header);
}

QWidget* TScenePage::buildPropertiesTab() {
    auto* splitter = new QSplitter(Qt::Horizontal, pcScene);
    tvScene_Prop = named(new QTreeWidget(splitter), "tvScene_Prop");
    tvScene_Prop->setHeaderHidden(true);
    // Each node names the page it shows.
    auto node = [](QTreeWidgetItem* parent, QTreeWidget* tree, const QString& text, int page) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, text);
        item->setData(0, Qt::UserRole, page);
        return item;
    };
    // The page numbers given here must match the order of the addWidget calls below: 0 Details, 1
    // Timeline, 2 Ratings, 3 Threads, 4 Items, 5 Locations, 6 Characters, 7 Goals, 8 Notes, 9
    // Versioning. Inserting a page means renumbering both.
    QTreeWidgetItem* details = node(nullptr, tvScene_Prop, tr("Details"), 0);
    node(details, nullptr, tr("Timeline"), 1);
    node(details, nullptr, tr("Ratings"), 2);
    node(details, nullptr, tr("Threads"), 3);
    node(nullptr, tvScene_Prop, tr("Items"), 4);
    node(nullptr, tvScene_Prop, tr("Locations"), 5);
    node(nullptr, tvScene_Prop, tr("Characters"), 6);
    node(nullptr, tvScene_Prop, tr("Goals"), 7);
    node(nullptr, tvScene_Prop, tr("Notes"), 8);
    node(nullptr, tvScene_Prop, tr("Versioning"), 9);
    details->setExpanded(true);

    nbScene_Properties = named(new QStackedWidget(splitter), "nbScene_Properties");
    nbScene_Properties->addWidget(buildDetailsPage());
    nbScene_Properties->addWidget(buildTimelinePage());
    nbScene_Properties->addWidget(buildRatingsPage());
    lbThreads = named(new QListWidget(nbScene_Properties), "lbThreads");
    nbScene_Properties->addWidget(captioned(tr("Threads"), lbThreads));
    // buildListPage stores the two new lists through its reference parameters, so these members
    // are set only once this call returns.
    nbScene_Properties->addWidget(buildListPage("lbItemsInScene", "lbItemsOut", lbItemsInScene, lbItemsOut,
                                                tr("Items In Scene"), tr("All Items")));
    nbScene_Properties->addWidget(buildListPage("lbLocationsInScenes", "lbLocationsOut", lbLocationsInScenes,
                                                lbLocationsOut, tr("Locations In Scene"),
                                                tr("All Locations")));
    nbScene_Properties->addWidget(buildListPage("lbCharactersInScene", "lbCharOut", lbCharactersInScene,
                                                lbCharOut, tr("Characters In Scene"), tr("All Characters")));
    nbScene_Properties->addWidget(buildGoalsPage());
    reNotes = named(new RichEdit(nbScene_Properties), "reNotes");
    nbScene_Properties->addWidget(reNotes);
    nbScene_Properties->addWidget(buildVersioningPage());
    // The tree keeps its width when the window grows and the pages take the extra space; the sizes
    // set only the starting split.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({170, 600});
    return splitter;
}

QWidget* TScenePage::buildDetailsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    cboSceneStatus = named(new QComboBox(page), "cboSceneStatus");
    // A record's status is the row in this list, so the order of kStatusNames fixes the meaning of
    // every stored status.
    cboSceneStatus->addItems(SceneRecord::kStatusNames);
    cboViewpoint = named(new QComboBox(page), "cboViewpoint");
    // Editable with NoInsert: typed text becomes the viewpoint through currentText but is never
    // added to the choices, which setCharacterChoices replaces.
    cboViewpoint->setEditable(true);
    cboViewpoint->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(tr("Status:"), cboSceneStatus);
    form->addRow(tr("Viewpoint:"), cboViewpoint);
    // Kept for the layout's sake; a scene's setting is not stored.
    auto* settingLabel = new QLabel(tr("Setting:"), page);
    auto* settingBox = new QComboBox(page);
    form->addRow(settingLabel, settingBox);
    settingLabel->hide();
    settingBox->hide();
    layout->addLayout(form);

    auto* tagRow = new QWidget(page);
    auto* tagLayout = new QHBoxLayout(tagRow);
    tagLayout->setContentsMargins(0, 0, 0, 0);
    btntxtTags = named(new QLineEdit(tagRow), "btntxtTags");
    btnTags = named(new QToolButton(tagRow), "btntxtTagsButton");
    btnTags->setText(tr("…"));
    btnTags->setToolTip(tr("Edit the scene's tags"));
    connect(btnTags, &QToolButton::clicked, this, &TScenePage::btntxtTagsButtonClick);
    tagLayout->addWidget(btntxtTags, 1);
    tagLayout->addWidget(btnTags);
    layout->addWidget(captioned(tr("Tags"), tagRow, page));

    rdoSceneType =
        named(new RadioGroup(tr("Scene Type"), {tr("Action"), tr("Reaction")}, page), "rdoSceneType");
    rdoImportance =
        named(new RadioGroup(tr("Importance"), {tr("Plot"), tr("Sub-Plot")}, page), "rdoImportance");
    auto* radios = new QHBoxLayout;
    radios->addWidget(rdoSceneType);
    radios->addWidget(rdoImportance);
    layout->addLayout(radios);
    layout->addStretch();
    return page;
}

QWidget* TScenePage::buildTimelinePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Both date editors get the page's clock, the same one resetPage asks for today's date.
    txtStartDate = named(new DayDateEdit(m_clock, page), "txtStartDate");
    txtEndDate = named(new DayDateEdit(m_clock, page), "txtEndDate");
    txtStartTime = named(new QLineEdit(page), "txtStartTime");
    txtEndTime = named(new QLineEdit(page), "txtEndTime");
    grid->addWidget(captioned(tr("Start Date:"), txtStartDate, page), 0, 0);
    grid->addWidget(captioned(tr("End Date:"), txtEndDate, page), 0, 1);
    grid->addWidget(captioned(tr("Start Time"), txtStartTime, page), 1, 0);
    grid->addWidget(captioned(tr("End Time"), txtEndTime, page), 1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* TScenePage::buildRatingsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const char* const names[4] = {"sbRating01", "sbRating02", "sbRating03", "sbRating04"};
    for (int i = 0; i < 4; ++i) {
        auto* row = new QWidget(page);
        auto* rowLayout = new QHBoxLayout(row);
        sbRatings[i] = named(new QScrollBar(Qt::Horizontal, row), names[i]);
        // The bar clamps values to this range, so a stored rating of 15 shows as 10. The snapshot
        // then records 10, and toRecord still returns 15 unless the user moves the bar.
        sbRatings[i]->setRange(0, 10);
        sbRatings[i]->setPageStep(1);
        // The label and picture beside the bar do not follow it.
        auto* label = new QLabel(QStringLiteral("00"), row);
        auto* picture = new QLabel(row);
        picture->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(16, 16));
        rowLayout->addWidget(sbRatings[i], 1);
        rowLayout->addWidget(label);
        rowLayout->addWidget(picture);
        layout->addWidget(captioned(tr("Rating 0%1").arg(i + 1), row, page));
    }
    // These named members point at the same four bars as sbRatings; no bar is created twice.
    sbRating01 = sbRatings[0];
    sbRating02 = sbRatings[1];
    sbRating03 = sbRatings[2];
    sbRating04 = sbRatings[3];
    layout->addStretch();
    return page;
}

// in and out are references to the caller's member pointers, so the new lists are stored straight
// into those members.
QWidget* TScenePage::buildListPage(const char* inName, const char* outName, QListWidget*& in,
                                   QListWidget*& out, const QString& inCaption, const QString& outCaption) {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    in = named(new QListWidget(page), inName);
    out = named(new QListWidget(page), outName);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    // The four transfer buttons carry no action.
    for (const char* caption : {"<<", "<", ">", ">>"}) {
        auto* b = new QPushButton(QString::fromLatin1(caption), page);
        b->setFixedWidth(40);
        b->setEnabled(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addWidget(captioned(inCaption, in, page), 1);
    layout->addLayout(buttons);
    layout->addWidget(captioned(outCaption, out, page), 1);
    return page;
}

QWidget* TScenePage::buildGoalsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    txtGoalOne = named(new QLineEdit(page), "txtGoalOne");
    txtGoalTwo = named(new QLineEdit(page), "txtGoalTwo");
    txtGoalThree = named(new QLineEdit(page), "txtGoalThree");
    // Shown as Goal, Outcome, Conflict, but stored as goals[0] from txtGoalOne, goals[1] from
    // txtGoalTwo (Conflict) and goals[2] from txtGoalThree (Outcome); the widget, not the screen
    // order, decides the slot.
    layout->addWidget(captioned(tr("Goal"), txtGoalOne, page));
    layout->addWidget(captioned(tr("Outcome"), txtGoalThree, page));
    layout->addWidget(captioned(tr("Conflict"), txtGoalTwo, page));
    layout->addStretch();
    return page;
}

QWidget* TScenePage::buildVersioningPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* bar = new QToolBar(page);
    // None of this page's widgets is kept in a member, so no other method reads or fills them.
    bar->setEnabled(false);
    bar->addAction(style()->standardIcon(QStyle::SP_FileDialogNewFolder), tr("New version"));
    auto* versions = new QTreeWidget(page);
    versions->setHeaderLabels({tr("Date"), tr("Status"), tr("Editor")});
    versions->setRootIsDecorated(false);
    auto* viewer = new QTextBrowser(page);
    layout->addWidget(bar);
    layout->addWidget(versions, 1);
    layout->addWidget(viewer, 2);
    return page;
}

// tag serves both as the tab index and as the id given to pages::pressTag for pageButtons;
// resetPage calls this with 0 to return to the Content tab.
void TScenePage::SpeedButton6Click(int tag) {
    pcScene->setCurrentIndex(tag);
    pages::pressTag(pageButtons, tag);
}

void TScenePage::tvScene_PropClick() {
    // The current item is the node just clicked, and its UserRole holds the stacked page index set
    // in buildPropertiesTab; with no current item the page stays as it is.
    if (QTreeWidgetItem* item = tvScene_Prop->currentItem())
        nbScene_Properties->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
}

void TScenePage::resetPage(bool dataScene) {
    // The editor loads an empty stream with plain-text mode off, and only then is switched to
    // dataScene's mode, which stays in force for the fill that follows.
    reEdit->setPlainTextMode(false);
    reEdit->loadStream(QByteArrayView());
    reEdit->setPlainTextMode(dataScene);
    SpeedButton6Click(0);
    tvScene_Prop->setCurrentItem(tvScene_Prop->topLevelItem(0));
    nbScene_Properties->setCurrentIndex(0);
    // A new scene starts with both dates on the clock's today.
    txtStartDate->setDate(m_clock.today());
    txtEndDate->setDate(m_clock.today());
    for (QLineEdit* e : {txtStartTime, txtEndTime, btntxtTags, txtGoalOne, txtGoalTwo, txtGoalThree})
        e->clear();
    // setEditText rather than clear, so the viewpoint choices set by setCharacterChoices stay.
    cboViewpoint->setEditText(QString());
    for (QScrollBar* s : sbRatings)
        s->setValue(0);
    cboSceneStatus->setCurrentIndex(0);
    rdoSceneType->setItemIndex(0);
    rdoImportance->setItemIndex(0);
    // Only the in-scene lists are emptied; lbCharOut keeps the choices set by setCharacterChoices.
    for (QListWidget* l : {lbThreads, lbCharactersInScene, lbItemsInScene, lbLocationsInScenes})
        l->clear();
    reNotes->loadStream(QByteArrayView());
    // The record is copied from the snapshot, so until a fill, toRecord returns exactly what the
    // controls show.
    m_shown = shownValues();
    m_record = m_shown;
}

void TScenePage::fill(const SceneRecord& r) {
    // The record's streams go straight into the editors, under the plain-text mode that resetPage
    // set.
    reEdit->loadStream(r.edit);
    reNotes->loadStream(r.notes);
    SetListLines(lbThreads, r.threads);
    SetListLines(lbCharactersInScene, r.chars);
    SetListLines(lbLocationsInScenes, r.locations);
    SetListLines(lbItemsInScene, r.items);
    btntxtTags->setText(r.tags);
    // A status with no row, e.g. -1, or 7 when there are fewer rows, selects no row. The snapshot
    // then reads -1, so toRecord keeps the stored status unless the user picks one.
    cboSceneStatus->setCurrentIndex(r.status >= 0 && r.status < cboSceneStatus->count() ? r.status : -1);
    cboViewpoint->setEditText(r.viewPoint);
    // A type or importance other than 0 or 1 clears the radio selection, as
    // RadioGroup::setItemIndex does for any index without a button.
    rdoSceneType->setItemIndex(r.type);
    rdoImportance->setItemIndex(r.importance);
    txtGoalOne->setText(r.goals[0]);
    txtGoalTwo->setText(r.goals[1]);
    txtGoalThree->setText(r.goals[2]);
    for (int i = 0; i < 4; ++i)
        sbRatings[i]->setValue(r.ratings[i]);
    txtStartDate->setDate(r.startDate);
    txtEndDate->setDate(r.endDate);
    txtStartTime->setText(r.startTime);
    txtEndTime->setText(r.endTime);
    // The snapshot is taken only after every control is loaded, so it holds each value as the
    // controls altered it. Taken any earlier, every clamped or cleared field would look edited.
    m_record = r;
    m_shown = shownValues();
}

SceneRecord TScenePage::toRecord() const {
    // For each field, takeEdited gets the filled record's value, the control's value now and the
    // snapshot, so a field whose control still matches the snapshot keeps the filled value. Fields
    // not named here pass through from m_record unchanged.
    const SceneRecord now = shownValues();
    SceneRecord r = m_record;
    using pages::takeEdited;
    takeEdited(r.edit, now.edit, m_shown.edit);
    takeEdited(r.notes, now.notes, m_shown.notes);
    takeEdited(r.threads, now.threads, m_shown.threads);
    takeEdited(r.chars, now.chars, m_shown.chars);
    takeEdited(r.locations, now.locations, m_shown.locations);
    takeEdited(r.items, now.items, m_shown.items);
    takeEdited(r.tags, now.tags, m_shown.tags);
    takeEdited(r.ratings, now.ratings, m_shown.ratings);
    takeEdited(r.goals, now.goals, m_shown.goals);
    takeEdited(r.status, now.status, m_shown.status);
    takeEdited(r.viewPoint, now.viewPoint, m_shown.viewPoint);
    takeEdited(r.type, now.type, m_shown.type);
    takeEdited(r.importance, now.importance, m_shown.importance);
    takeEdited(r.startDate, now.startDate, m_shown.startDate);
    takeEdited(r.endDate, now.endDate, m_shown.endDate);
    takeEdited(r.startTime, now.startTime, m_shown.startTime);
    takeEdited(r.endTime, now.endTime, m_shown.endTime);
    return r;
}

// Builds a record from the controls alone; fields that have no control keep SceneRecord's
// defaults, and status, type and importance read -1 when nothing is selected.
SceneRecord TScenePage::shownValues() const {
    SceneRecord r;
    r.edit = reEdit->saveStream();
    r.notes = reNotes->saveStream();
    r.threads = ListLines(lbThreads);
    r.chars = ListLines(lbCharactersInScene);
    r.locations = ListLines(lbLocationsInScenes);
    r.items = ListLines(lbItemsInScene);
    r.tags = btntxtTags->text();
    for (int i = 0; i < 4; ++i)
        r.ratings[i] = sbRatings[i]->value();
    r.goals = {txtGoalOne->text(), txtGoalTwo->text(), txtGoalThree->text()};
    r.status = cboSceneStatus->currentIndex();
    r.viewPoint = cboViewpoint->currentText();
    r.type = rdoSceneType->itemIndex();
    r.importance = rdoImportance->itemIndex();
    r.startDate = txtStartDate->date();
    r.endDate = txtEndDate->date();
    r.startTime = txtStartTime->text();
    r.endTime = txtEndTime->text();
    return r;
}

void TScenePage::btntxtTagsButtonClick() {
    // editTags is empty until the window assigns it, and until then the click does nothing.
    if (editTags) editTags(btntxtTags);
}

void TScenePage::setCharacterChoices(const QStringList& shortNames) {
    // clear() also empties an editable combo's text, so the viewpoint is saved and put back; a
    // name not among the new choices stays as plain text.
    const QString viewpoint = cboViewpoint->currentText();
    cboViewpoint->clear();
    cboViewpoint->addItems(shortNames);
    cboViewpoint->setEditText(viewpoint);
    // The all-characters list is replaced outright with the same names.
    SetListLines(lbCharOut, shortNames);
}

QStringList TScenePage::charactersInScene() const {
    return ListLines(lbCharactersInScene);
}

// Replaces the list. shownValues reads it as the scene's chars, so toRecord takes it as edited
// when it differs from the snapshot.
void TScenePage::setCharactersInScene(const QStringList& names) {
    SetListLines(lbCharactersInScene, names);
}

} // namespace tamsel
