/*
 * Keeps one list row per Char record of the open project, tied to its record by the number stored
 * in the row, and writes every add, edit and delete straight into the session's document. Rows are
 * rebuilt when the document is replaced, and cleared together with the chart when the project
 * closes. The usage columns start at zero and are filled only by RefreshCharacterUsage. That
 * method relies on the list order matching shortNames, so row i gets usage entry i.
 */
#include "bible/CharactersPage.h"

#include "bible/BibleWidgets.h"
#include "bible/CharacterUsage.h"
#include "core/TextUtils.h"
#include "document/ProjectError.h"
#include "platform/BarChart.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"
#include "session/ProjectSession.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

namespace {

// What the list shows, read from those parts alone: a damaged number elsewhere in a record
// must not keep its character out of the list.
CharacterRecord listFields(const XmlElement& e) {
    // Copies only those of the three parts that exist into a bare element of the same name, so
    // fromElement never reads the record's other parts.
    XmlElement parts(e.name());
    for (const QString& name : {QStringLiteral("Names"), QStringLiteral("OriGoal"), QStringLiteral("Tags")})
        if (const XmlElement* part = e.firstChild(name)) parts.appendChild(part->clone());
    return CharacterRecord::fromElement(parts);
}

} // namespace

TCharactersPage::TCharactersPage(ProjectSession& session, CommandRegistry& commands, const QIcon& rowIcon,
                                 QWidget* parent)
    : QWidget(parent), m_session(session), m_rowIcon(rowIcon) {
    setObjectName(QStringLiteral("pgCharactersSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    ToolBar12 = bible::named(new QToolBar(this), "ToolBar12");
    ToolBar12->setIconSize(QSize(16, 16));
    ToolBar12->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each tool becomes a command in the registry and a button here. Edit reuses the double-click
    // handler, so both paths run the same checks.
    bible::AddTools(ToolBar12, commands,
                    {{"btnAddChar", QT_TR_NOOP("Add"), QT_TR_NOOP("Add a character"), "add",
                      [this] { btnAddCharClick(); }},
                     {"btnEditChar", QT_TR_NOOP("Edit"), QT_TR_NOOP("Edit the selected character"), "rename",
                      [this] { lvCharsDblClick(); }},
                     {"btnDelChar", QT_TR_NOOP("Delete"), QT_TR_NOOP("Delete the selected character"),
                      "delete", [this] { btnDelCharClick(); }},
                     {"ToolButton86", QT_TR_NOOP("More"), QT_TR_NOOP("Not finished yet"), nullptr,
                      [this] { ToolButton86Click(); }}});
    layout->addWidget(ToolBar12);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    lvChars = bible::named(
        bible::ReportList({tr("Shortname"), tr("Fullname"), tr("Alternate Name"), tr("Notes"), tr("Tags"),
                           tr("Used In"), tr("Word Count"), tr("Viewpoint Scenes"), tr("VP Word Count")},
                          splitter),
        "lvChars");
    // The headers of the four figure columns are right-aligned to match the cells that addRow
    // sets.
    for (int c = UsedIn; c <= VPWordCount; ++c)
        lvChars->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // The figures keep their width; the notes take what is left, so every column shows even
    // in a small window.
    const int widths[] = {90, 120, 110, 0, 100};
    for (int c = ShortName; c <= Tags; ++c)
        lvChars->setColumnWidth(c, widths[c]);
    lvChars->header()->setSectionResizeMode(Notes, QHeaderView::Stretch);
    for (int c = UsedIn; c <= VPWordCount; ++c)
        lvChars->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    connect(lvChars, &QTreeWidget::itemDoubleClicked, this,
            [this] { RunGuarded([this] { lvCharsDblClick(); }); });

    auto* chartBox = new QWidget(splitter);
    auto* chartLayout = new QVBoxLayout(chartBox);
    chartLayout->setContentsMargins(0, 4, 0, 0);
    auto* chartCaption = new QLabel(tr("Character Usage"), chartBox);
    QFont bold = chartCaption->font();
    bold.setBold(true);
    chartCaption->setFont(bold);
    chartLayout->addWidget(chartCaption);
    bcCharUse = bible::named(new BarChart(chartBox), "bcCharUse");
    bcCharUse->setAxisTitles(QString(), tr("Scenes"));
    chartLayout->addWidget(bcCharUse, 1);
    bcCharUse->setMinimumHeight(220);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    // Closing clears both views. A replaced document rebuilds the rows, whose figures read 0 until
    // the next RefreshCharacterUsage.
    connect(&m_session, &ProjectSession::projectClosed, this, [this] {
        lvChars->clear();
        bcCharUse->clear();
    });
    connect(&m_session, &ProjectSession::documentReplaced, this,
            [this] { RunGuarded([this] { LoadCharacterRows(); }); });
}

// Notes shows the goal in story, and FullName shows the record's derived full name; the figure
// columns are left untouched.
void TCharactersPage::setRowTexts(QTreeWidgetItem* row, const CharacterRecord& r) {
    row->setText(ShortName, r.shortName);
    row->setText(FullName, r.fullName());
    row->setText(Alternates, r.alternates);
    row->setText(Notes, r.goalInStory);
    row->setText(Tags, r.tags);
}

QTreeWidgetItem* TCharactersPage::addRow(qint32 number, const CharacterRecord& record) {
    auto* row = new QTreeWidgetItem(lvChars);
    row->setIcon(0, m_rowIcon);
    bible::SetRowNumber(row, number);
    setRowTexts(row, record);
    // New rows show 0 in each figure column until RefreshCharacterUsage fills them.
    for (int c = UsedIn; c <= VPWordCount; ++c) {
        row->setText(c, QStringLiteral("0"));
        row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    return row;
}

void TCharactersPage::LoadCharacterRows() {
    lvChars->clear();
    const ProjectDocument& doc = m_session.document();
    // Rows follow the order that numberedRecords yields, each tagged with its record number.
    for (const auto& [n, element] : doc.numberedRecords(QStringLiteral("Char"), doc.HighCharacter))
        addRow(n, listFields(*element));
}

void TCharactersPage::btnAddCharClick() {
    TfrmChar editor(editorServices(), window());
    if (runEditor(editor) != QDialog::Accepted) return;
    ProjectDocument& doc = m_session.document();
    const CharacterRecord record = editor.toRecord();
    // A number is taken from the Character counter only after the editor is accepted, so a
    // cancelled add uses none.
    const qint32 number = doc.NextNodeID(ProjectDocument::Counter::Character);
    doc.putRecord(record.toElement(number));
    addRow(number, record);
}

void TCharactersPage::lvCharsDblClick() {
    // Three checks run before the editor opens: the record must exist, must have every text part
    // that missingTextChild looks for, and must parse. Each failure shows a message and leaves the
    // document as it was.
    QTreeWidgetItem* row = bible::SelectedRow(lvChars);
    if (!row) return;
    ProjectDocument& doc = m_session.document();
    const qint32 number = bible::RowNumber(row);
    const XmlElement* element = doc.record(CharacterRecord::elementName(number));
    if (!element) {
        Dialogs().message(window(), tr("Error finding Character"));
        return;
    }
    const QString missing = CharacterRecord::missingTextChild(*element);
    if (!missing.isEmpty()) {
        Dialogs().error(window(), tr("The record of the character \"%1\" has no \"%2\" part, so it cannot be "
                                     "edited. Nothing was changed.")
                                      .arg(row->text(ShortName), missing));
        return;
    }
    CharacterRecord shown;
    try {
        shown = CharacterRecord::fromElement(*element);
    } catch (const ProjectError& e) {
        Dialogs().error(window(),
                        tr("The record of the character \"%1\" is damaged, so it cannot be edited: %2. "
                           "Nothing was changed.")
                            .arg(row->text(ShortName), e.message()));
        return;
    }
    // The editor sees only media files that exist now.
    shown.media.removeIf([](const QString& path) { return !QFileInfo::exists(path); });
    TfrmChar editor(editorServices(), window());
    editor.fill(shown);
    if (runEditor(editor) != QDialog::Accepted) return;
    const CharacterRecord edited = editor.toRecord();
    // Untouched, the record stays exactly as stored, media paths that are missing for now
    // included.
    if (edited == shown) return;
    // Storing under the same number replaces the record; only the five text cells of the row
    // change, and the figures stay.
    doc.putRecord(edited.toElement(number));
    setRowTexts(row, edited);
}

void TCharactersPage::btnDelCharClick() {
    QTreeWidgetItem* row = bible::SelectedRow(lvChars);
    if (!row) return;
    // The record goes first, then the row; there is no confirmation.
    m_session.document().removeRecord(CharacterRecord::elementName(bible::RowNumber(row)));
    delete row;
}

void TCharactersPage::ToolButton86Click() {
    Dialogs().message(window(), QStringLiteral("WIP"));
}

void TCharactersPage::RefreshCharacterUsage() {
    // Names come from the list, so usage[i] belongs to row i. Each row adds one bar whose height
    // is usedIn plus viewpointScenes, for example 5 for a character listed in 3 scenes and the
    // viewpoint of 2.
    const QStringList names = shortNames();
    const QList<CharacterUsage> usage =
        ComputeCharacterUsage(m_session.document(), m_session.treeNodes(), names);
    bcCharUse->clear();
    for (int i = 0; i < lvChars->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvChars->topLevelItem(i);
        const CharacterUsage& u = usage[i];
        row->setText(UsedIn, QString::number(u.usedIn));
        // Word totals are shown with thousands grouped by GroupThousands; scene counts are shown
        // as plain numbers.
        row->setText(WordCount, GroupThousands(u.words));
        row->setText(ViewpointScenes, QString::number(u.viewpointScenes));
        row->setText(VPWordCount, GroupThousands(u.viewpointWords));
        bcCharUse->addBar(names[i], u.usedIn + u.viewpointScenes, QColor(0, 0, 255));
    }
}

QStringList TCharactersPage::shortNames() const {
    QStringList names;
    for (int i = 0; i < lvChars->topLevelItemCount(); ++i)
        names << lvChars->topLevelItem(i)->text(ShortName);
    return names;
}

} // namespace tamsel
