/*
 * Provides one list page for both the Locations and the Items sections. A Kind supplies the record
 * name prefix, the document counter, the widgets' object names and a factory for the entry dialog.
 * The constructor builds a tool bar whose four actions call addClick, editClick, deleteClick and
 * wipClick, and a list whose rows carry a record number beside the entry's name. LoadEntryRows
 * rebuilds the rows when the document is replaced, and the list is cleared when the project
 * closes. Add, edit and delete change the document first and then patch the one affected row, so
 * there is no full reload.
 */
#include "bible/EntriesPage.h"

#include "bible/BibleWidgets.h"
#include "bible/uItems.h"
#include "bible/uLocation.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"
#include "session/ProjectSession.h"

#include <QHeaderView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

// Records are named kLocationPrefix plus a number from the Location counter and are edited in a
// TfrmLocation. The strings fill Kind's fields in declaration order and become the object names of
// the page and its widgets.
TBibleEntriesPage::Kind TBibleEntriesPage::locations() {
    return {kLocationPrefix,      ProjectDocument::Counter::Location,
            "pgLocationsSection", "tbLocations",
            "lvLocations",        "btnAddLocations",
            "btnDelLocations",    "btnEditLocations",
            "ToolButton58",       [](QWidget* parent) { return std::make_unique<TfrmLocation>(parent); }};
}

// Uses the same layout as locations(), with kItemPrefix, the Item counter and a TfrmItems editor.
TBibleEntriesPage::Kind TBibleEntriesPage::items() {
    return {kItemPrefix,      ProjectDocument::Counter::Item,
            "pgItemsSection", "tbItems",
            "lvItems",        "btnAddItems",
            "btnDelItems",    "btnEditItems",
            "ToolButton56",   [](QWidget* parent) { return std::make_unique<TfrmItems>(parent); }};
}

TBibleEntriesPage::TBibleEntriesPage(Kind kind, ProjectSession& session, CommandRegistry& commands,
                                     const QIcon& rowIcon, QWidget* parent)
    : QWidget(parent), m_kind(std::move(kind)), m_session(session), m_rowIcon(rowIcon) {
    // Pages built from locations() and items() get different object names, so they can be told
    // apart by name.
    setObjectName(QString::fromLatin1(m_kind.page));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    toolBar = bible::named(new QToolBar(this), m_kind.toolBar);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each entry registers one action under the Kind's object name for it. The captions and hints
    // are only marked for translation here. The last action has no icon name and only shows a
    // message.
    bible::AddTools(
        toolBar, commands,
        {{m_kind.add, QT_TR_NOOP("Add"), QT_TR_NOOP("Add an entry"), "add", [this] { addClick(); }},
         {m_kind.edit, QT_TR_NOOP("Edit"), QT_TR_NOOP("Edit the selected entry"), "rename",
          [this] { editClick(); }},
         {m_kind.del, QT_TR_NOOP("Delete"), QT_TR_NOOP("Delete the selected entry"), "delete",
          [this] { deleteClick(); }},
         {m_kind.wip, QT_TR_NOOP("More"), QT_TR_NOOP("Not finished yet"), nullptr, [this] { wipClick(); }}});
    layout->addWidget(toolBar);

    // addRow fills only the Name column, so "Used In" and the untitled third column stay empty on
    // this page.
    list = bible::named(bible::ReportList({tr("Name"), tr("Used In"), QString()}, this), m_kind.list);
    list->setColumnWidth(0, 320);
    list->setColumnWidth(1, 90);
    list->header()->setStretchLastSection(true);
    layout->addWidget(list, 1);
    // A double click on a row runs the same handler as the Edit action.
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { RunGuarded([this] { editClick(); }); });

    // Clearing on projectClosed keeps rows from holding numbers of a document that is gone.
    // documentReplaced refills the list from the new document.
    connect(&m_session, &ProjectSession::projectClosed, list, &QTreeWidget::clear);
    connect(&m_session, &ProjectSession::documentReplaced, this,
            [this] { RunGuarded([this] { LoadEntryRows(); }); });
}

// The record number is stored on the row, and editClick and deleteClick read it back to find the
// record. The displayed name is never used for lookup, so two entries with equal names stay
// distinct.
void TBibleEntriesPage::addRow(qint32 number, const QString& name) {
    auto* row = new QTreeWidgetItem(list, {name});
    row->setIcon(0, m_rowIcon);
    bible::SetRowNumber(row, number);
}

void TBibleEntriesPage::LoadEntryRows() {
    list->clear();
    ProjectDocument& doc = m_session.document();
    // The prefix and the counter's current value are handed to numberedRecords, which yields each
    // number with its element. Only the record's name is shown.
    for (const auto& [n, element] : doc.numberedRecords(m_kind.prefix, doc.counter(m_kind.counter)))
        addRow(n, BibleEntryRecord::fromElement(*element).name);
}

void TBibleEntriesPage::addClick() {
    // A fresh dialog is made for each click, parented to the window. The unique_ptr destroys it on
    // every return path, accepted or not.
    const std::unique_ptr<TBibleEntryDialog> editor = m_kind.dialog(window());
    if (runEditor(*editor) != QDialog::Accepted) return;
    const BibleEntryRecord record = editor->toRecord();
    ProjectDocument& doc = m_session.document();
    // The number is taken only after the dialog was accepted, so a cancelled add never calls
    // NextNodeID.
    const qint32 number = doc.NextNodeID(m_kind.counter);
    doc.putRecord(record.toElement(m_kind.prefix, number));
    addRow(number, record.name);
}

void TBibleEntriesPage::editClick() {
    QTreeWidgetItem* row = bible::SelectedRow(list);
    if (!row) return;
    ProjectDocument& doc = m_session.document();
    const qint32 number = bible::RowNumber(row);
    // If the row's record is no longer in the document, the editor is not opened.
    const XmlElement* element = doc.record(BibleEntryRecord::elementName(m_kind.prefix, number));
    if (!element) return;
    const BibleEntryRecord stored = BibleEntryRecord::fromElement(*element);
    const std::unique_ptr<TBibleEntryDialog> editor = m_kind.dialog(window());
    editor->fill(stored);
    if (runEditor(*editor) != QDialog::Accepted) return;
    const BibleEntryRecord edited = editor->toRecord();
    // Untouched, the record stays exactly as stored.
    if (edited == stored) return;
    // The record is written back under the same number, so the stored element is replaced and no
    // new one is added.
    doc.putRecord(edited.toElement(m_kind.prefix, number));
    row->setText(0, edited.name);
}

void TBibleEntriesPage::deleteClick() {
    QTreeWidgetItem* row = bible::SelectedRow(list);
    if (!row) return;
    // The record is removed without confirmation before its row is deleted. Deleting the
    // QTreeWidgetItem also takes it out of the tree.
    m_session.document().removeRecord(BibleEntryRecord::elementName(m_kind.prefix, bible::RowNumber(row)));
    delete row;
}

void TBibleEntriesPage::wipClick() {
    Dialogs().message(window(), QStringLiteral("WIP"));
}

} // namespace tamsel
