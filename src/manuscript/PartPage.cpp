/*
 * Builds the Part page and moves a PartRecord into and out of its controls. The constructor lays
 * out the title row and a splitter: the notes, plan and colour-key stack on the left, and the
 * report, charts and export tabs on the right. resetPage and fill each end by taking a snapshot of
 * the controls as m_shown, with m_record holding the record given or the reset values. toRecord
 * compares the controls now against m_shown and keeps m_record's value for every field the user
 * left alone. Page buttons switch the left stack and announce the notes or plan editor as the one
 * formatting acts on.
 */
#include "manuscript/PartPage.h"

#include "document/TreeImages.h"
#include "manuscript/PageWidgets.h"
#include "platform/RichEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace tamsel {

using pages::named;

// ReportHost has only a three-pointer constructor, so it starts with nulls and is replaced further
// down, once the tab widget, list and chart stack exist.
TPartPage::TPartPage(QWidget* parent) : QWidget(parent), m_reportHost(nullptr, nullptr, nullptr) {
    setObjectName(QStringLiteral("pgPart"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    txtPartTitle = named(new QLineEdit(this), "txtPartTitle");
    layout->addLayout(pages::titleRow(tr("Part:"), txtPartTitle, this));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter, 1);

    // Left: page buttons over the notes, plan and colour key.
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    pageButtons = new QButtonGroup(this);
    auto* buttonRow = new QHBoxLayout;
    // Tags 0 to 2 are the indices of rePartNotes, rePartPlan and the key page in nbPart, which are
    // added in that order below.
    SpeedButton3 = pages::pageButton("SpeedButton3", tr("   Notes"), 0, pageButtons, left);
    SpeedButton4 = pages::pageButton("SpeedButton4", tr("   Plan"), 1, pageButtons, left);
    SpeedButton5 = pages::pageButton("SpeedButton5", tr("Color Key"), 2, pageButtons, left);
    for (QToolButton* b : {SpeedButton3, SpeedButton4, SpeedButton5})
        buttonRow->addWidget(b);
    buttonRow->addStretch();
    leftLayout->addLayout(buttonRow);
    nbPart = named(new QStackedWidget(left), "nbPart");
    rePartNotes = named(new RichEdit(nbPart), "rePartNotes");
    rePartPlan = named(new RichEdit(nbPart), "rePartPlan");
    auto* keyPage = new QWidget(nbPart);
    auto* keyForm = new QFormLayout(keyPage);
    keyForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    keyForm->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const char* const fieldNames[8] = {"txtPartRed",    "txtPartGreen", "txtPartBlue", "txtPartYellow",
                                       "txtPartOrange", "txtPartPink",  "txtPartCyan", "txtPartPurple"};
    // colourFields follows the record's colour order, so index i pairs with r.colourKey[i] in fill
    // and shownValues.
    for (int i = 0; i < 8; ++i)
        colourFields[i] = named(new QLineEdit(keyPage), fieldNames[i]);
    txtPartRed = colourFields[0];
    txtPartGreen = colourFields[1];
    txtPartBlue = colourFields[2];
    txtPartYellow = colourFields[3];
    txtPartOrange = colourFields[4];
    txtPartPink = colourFields[5];
    txtPartCyan = colourFields[6];
    txtPartPurple = colourFields[7];
    // Red, Yellow, Blue, Green, then Orange, Pink, Cyan, Purple; each name beside a swatch.
    const int shownOrder[8] = {0, 3, 2, 1, 4, 5, 6, 7};
    // Rows are laid out in shownOrder, but each row still pairs field i with kChapterColours[i].
    // For example, the second row holds field 3, txtPartYellow.
    for (int i : shownOrder) {
        // Each label is a square mark in the colour's rgb value, followed by the translated colour
        // name and a colon.
        auto* label = new QLabel(QStringLiteral("<span style=\"color:%1\">&#9632;</span>&nbsp;%2:")
                                     .arg(QLatin1String(kChapterColours[i].rgb), tr(kChapterColours[i].name)),
                                 keyPage);
        label->setBuddy(colourFields[i]);
        keyForm->addRow(label, colourFields[i]);
    }
    nbPart->addWidget(rePartNotes);
    nbPart->addWidget(rePartPlan);
    nbPart->addWidget(keyPage);
    leftLayout->addWidget(nbPart, 1);

    // Right: report, charts, export.
    pcPartView = named(new QTabWidget(splitter), "pcPartView");
    lvChapters = named(new QTreeWidget(pcPartView), "lvChapters");
    lvChapters->setHeaderLabels({tr("Chapter"), tr("Word Count"), tr("Notes")});
    lvChapters->setRootIsDecorated(false);
    lvChapters->setAlternatingRowColors(true);
    pcPartView->addTab(lvChapters, tr("Report"));
    auto* charts = new QWidget(pcPartView);
    auto* chartsLayout = new QVBoxLayout(charts);
    cboPartChartSelector = named(new QComboBox(charts), "cboPartChartSelector");
    cboPartChartSelector->addItems({tr("Word Counts"), tr("Mean Ratings")});
    nbPartCharts = named(new QStackedWidget(charts), "nbPartCharts");
    // Two blank chart pages, one per selector item, so the combo index and the stack index line
    // up; ReportHost::placeChart later fills them.
    for (int i = 0; i < 2; ++i)
        nbPartCharts->addWidget(new QWidget(nbPartCharts));
    chartsLayout->addWidget(cboPartChartSelector);
    chartsLayout->addWidget(nbPartCharts, 1);
    pcPartView->addTab(charts, tr("Charts"));
    chkPartExportUseTitle = named(new QCheckBox(tr("Use Title")), "chkPartExportUseTitle");
    chkPartExportUsePart = named(new QCheckBox(tr("Export This Part")), "chkPartExportUsePart");
    pcPartView->addTab(pages::exportPage({chkPartExportUseTitle, chkPartExportUsePart}, pcPartView),
                       tr("Export"));

    // The report's tabs and columns need more room than the notes.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);

    m_reportHost = ReportHost(pcPartView, lvChapters, nbPartCharts);
    // Every page button click reaches SpeedButton3Click with that button's tag.
    connect(pageButtons, &QButtonGroup::idClicked, this, &TPartPage::SpeedButton3Click);
    // The chart combo drives the chart stack directly, with no handler in between.
    connect(cboPartChartSelector, &QComboBox::currentIndexChanged, nbPartCharts,
            &QStackedWidget::setCurrentIndex);
    // Resetting last means m_shown and m_record hold the empty page's values before any fill.
    resetPage();
}

void TPartPage::SpeedButton3Click(int tag) {
    // The stack switches first and then the matching button is put down, so a call from code ends
    // the same way as a click.
    nbPart->setCurrentIndex(tag);
    pages::pressTag(pageButtons, tag);
    // Tag 2, the colour key, has no editor, so nothing is emitted and the active editor stays as
    // it was.
    if (tag == 0)
        emit editorChosen(rePartNotes);
    else if (tag == 1)
        emit editorChosen(rePartPlan);
}

void TPartPage::resetPage() {
    pcPartView->setCurrentIndex(0);
    nbPartCharts->setCurrentIndex(0);
    nbPart->setCurrentIndex(0);
    pages::pressTag(pageButtons, 0);
    cboPartChartSelector->setCurrentIndex(0);
    // Empty streams clear both editors.
    rePartNotes->loadStream(QByteArrayView());
    rePartPlan->loadStream(QByteArrayView());
    lvChapters->clear();
    chkPartExportUseTitle->setChecked(true);
    chkPartExportUsePart->setChecked(true);
    for (QLineEdit* f : colourFields)
        f->clear();
    // With the snapshot taken after the reset, toRecord on a page never filled returns the reset
    // values unless a control was changed.
    m_shown = shownValues();
    m_record = m_shown;
}

void TPartPage::fill(const PartRecord& r) {
    // What the editors show after loading may read back differently from r's bytes, which is why
    // m_shown is taken from the controls afterwards rather than copied from r.
    rePartNotes->loadStream(r.notes);
    rePartPlan->loadStream(r.plan);
    chkPartExportUseTitle->setChecked(r.useTitle);
    chkPartExportUsePart->setChecked(r.usePart);
    for (int i = 0; i < 8; ++i)
        colourFields[i]->setText(r.colourKey[i]);
    m_record = r;
    m_shown = shownValues();
}

PartRecord TPartPage::toRecord() const {
    // Each field is compared with m_shown. For example, untouched notes that read back differently
    // still equal m_shown.notes, so r.notes keeps the stored bytes; only a changed field takes
    // now's value.
    const PartRecord now = shownValues();
    PartRecord r = m_record;
    using pages::takeEdited;
    takeEdited(r.notes, now.notes, m_shown.notes);
    takeEdited(r.plan, now.plan, m_shown.plan);
    takeEdited(r.useTitle, now.useTitle, m_shown.useTitle);
    takeEdited(r.usePart, now.usePart, m_shown.usePart);
    // The array overload compares the eight key entries one by one, so editing one colour leaves
    // the other seven as stored.
    takeEdited(r.colourKey, now.colourKey, m_shown.colourKey);
    return r;
}

// Reads only the controls; any other PartRecord fields keep their defaults here, but toRecord
// starts from m_record, so their stored values survive.
PartRecord TPartPage::shownValues() const {
    PartRecord r;
    r.notes = rePartNotes->saveStream();
    r.plan = rePartPlan->saveStream();
    r.useTitle = chkPartExportUseTitle->isChecked();
    r.usePart = chkPartExportUsePart->isChecked();
    for (int i = 0; i < 8; ++i)
        r.colourKey[i] = colourFields[i]->text();
    return r;
}

} // namespace tamsel
