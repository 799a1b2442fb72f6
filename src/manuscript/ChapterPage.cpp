/*
 * Builds the Chapter page's widgets and moves a ChapterRecord in and out of them. The constructor
 * lays out the title row, the notes and plan editors switched by two page buttons, and the report,
 * warnings, charts and export tabs, then calls resetPage for the defaults. fill loads a record
 * into the controls and remembers both the record and what the controls then show; toRecord starts
 * from that record and takes from the controls only what differs from what they showed, so
 * untouched fields come back as they were filled.
 */
#include "manuscript/ChapterPage.h"

#include "document/TreeImages.h"
#include "manuscript/PageWidgets.h"
#include "platform/RichEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace tamsel {

using pages::captioned;
using pages::named;

// m_reportHost starts empty because the widgets it refers to are made further down; it is replaced
// once they exist.
TChapterPage::TChapterPage(QWidget* parent) : QWidget(parent), m_reportHost(nullptr, nullptr, nullptr) {
    setObjectName(QStringLiteral("pgChapter"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    txtChapterTitle = named(new QLineEdit(this), "txtChapterTitle");
    layout->addLayout(pages::titleRow(tr("Chapter:"), txtChapterTitle, this));

    // The object name is also the selector in colourSplitter's style sheet, so the two must stay
    // equal.
    Splitter5 = named(new QSplitter(Qt::Horizontal, this), "Splitter5");
    Splitter5->setHandleWidth(7);
    layout->addWidget(Splitter5, 1);

    auto* left = new QWidget(Splitter5);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    pageButtons = new QButtonGroup(this);
    auto* buttonRow = new QHBoxLayout;
    // The ids 0 and 1 are the tags SpeedButton1Click receives: 0 shows the notes and 1 the plan,
    // the order in which the editors are added to nbChapter.
    SpeedButton1 = pages::pageButton("SpeedButton1", tr("   Notes"), 0, pageButtons, left);
    SpeedButton2 = pages::pageButton("SpeedButton2", tr("   Plan"), 1, pageButtons, left);
    buttonRow->addWidget(SpeedButton1);
    buttonRow->addWidget(SpeedButton2);
    buttonRow->addStretch();
    leftLayout->addLayout(buttonRow);
    nbChapter = named(new QStackedWidget(left), "nbChapter");
    reChapterNotes = named(new RichEdit(nbChapter), "reChapterNotes");
    reChapterPlan = named(new RichEdit(nbChapter), "reChapterPlan");
    nbChapter->addWidget(reChapterNotes);
    nbChapter->addWidget(reChapterPlan);
    leftLayout->addWidget(nbChapter, 1);

    pcChapterView = named(new QTabWidget(Splitter5), "pcChapterView");
    lvScene = named(new QTreeWidget(pcChapterView), "lvScene");
    lvScene->setHeaderLabels({tr("Scene"), tr("Word Count"), tr("WPM"), tr("Time"), tr("Notes"), tr("Tags")});
    lvScene->setRootIsDecorated(false);
    lvScene->setAlternatingRowColors(true);
    pcChapterView->addTab(lvScene, tr("Report"));

    auto* warningsPage = new QWidget(pcChapterView);
    auto* warningsLayout = new QVBoxLayout(warningsPage);
    chkChapWarnings = named(new QListWidget(warningsPage), "chkChapWarnings");
    // fill and shownValues read and write these five items by index 0 to 4, so their order is the
    // order of ChapterRecord::warnings.
    for (const char* w : {"Sex", "Violence", "Horror", "Disturbing Nature", "Action"}) {
        auto* item = new QListWidgetItem(tr(w), chkChapWarnings);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    chkChapWarnings->setSpacing(3);
    chkChapWarnings->setFrameShape(QFrame::NoFrame);
    warningsLayout->addWidget(captioned(tr("Warnings Tags"), chkChapWarnings, warningsPage));
    pcChapterView->addTab(warningsPage, tr("Warnings"));

    auto* charts = new QWidget(pcChapterView);
    auto* chartsLayout = new QVBoxLayout(charts);
    cboChapChartSelector = named(new QComboBox(charts), "cboChapChartSelector");
    cboChapChartSelector->addItems(
        {tr("Scene Lengths"), tr("WPM Readings"), tr("Time Spent (Min)"), tr("Mean Ratings")});
    nbChapterCharts = named(new QStackedWidget(charts), "nbChapterCharts");
    for (int i = 0; i < 5; ++i)
        nbChapterCharts->addWidget(new QWidget(nbChapterCharts));
    chartsLayout->addWidget(cboChapChartSelector);
    chartsLayout->addWidget(nbChapterCharts, 1);
    pcChapterView->addTab(charts, tr("Charts"));

    chkChapExportUseTitle = named(new QCheckBox(tr("Use Title")), "chkChapExportUseTitle");
    chkChapExportUsePart = named(new QCheckBox(tr("Export This Chapter")), "chkChapExportUsePart");
    pcChapterView->addTab(pages::exportPage({chkChapExportUseTitle, chkChapExportUsePart}, pcChapterView),
                          tr("Export"));

    // The report's tabs and columns need more room than the notes.
    Splitter5->setStretchFactor(0, 2);
    Splitter5->setStretchFactor(1, 3);

    m_reportHost = ReportHost(pcChapterView, lvScene, nbChapterCharts);
    connect(pageButtons, &QButtonGroup::idClicked, this, &TChapterPage::SpeedButton1Click);
    connect(cboChapChartSelector, &QComboBox::currentIndexChanged, nbChapterCharts,
            &QStackedWidget::setCurrentIndex);
    // Runs last, so the controls hold their defaults and m_record and m_shown are set before any
    // fill.
    resetPage();
}

// Handles both page buttons: switches the stacked editor, keeps the pressed button in step, and
// tells listeners which editor is in front, the plan for tag 1 and the notes for any other tag.
void TChapterPage::SpeedButton1Click(int tag) {
    nbChapter->setCurrentIndex(tag);
    pages::pressTag(pageButtons, tag);
    emit editorChosen(tag == 1 ? reChapterPlan : reChapterNotes);
}

// A negative colour code means the image carries no colour, and the splitter takes the palette's
// window colour; otherwise the code indexes kChapterColours.
QColor TChapterPage::splitterColour(int imageIndex) {
    const int code = ColourCodeOfImage(imageIndex);
    if (code < 0) return QApplication::palette().color(QPalette::Window);
    return QColor(QLatin1String(kChapterColours[code].rgb));
}

void TChapterPage::colourSplitter(int imageIndex) {
    Splitter5->setStyleSheet(QStringLiteral("#Splitter5::handle { background-color: %1; }")
                                 .arg(splitterColour(imageIndex).name()));
}

void TChapterPage::resetPage() {
    reChapterNotes->loadStream(QByteArrayView());
    reChapterPlan->loadStream(QByteArrayView());
    lvScene->clear();
    nbChapter->setCurrentIndex(0);
    pages::pressTag(pageButtons, 0);
    pcChapterView->setCurrentIndex(0);
    nbChapterCharts->setCurrentIndex(0);
    cboChapChartSelector->setCurrentIndex(0);
    chkChapExportUseTitle->setChecked(true);
    chkChapExportUsePart->setChecked(true);
    for (int i = 0; i < chkChapWarnings->count(); ++i)
        chkChapWarnings->item(i)->setCheckState(Qt::Unchecked);
    // The defaults become both the baseline and the record, so toRecord on a reset page returns
    // them unless the user changes a control.
    m_shown = shownValues();
    m_record = m_shown;
}

void TChapterPage::fill(const ChapterRecord& r) {
    reChapterNotes->loadStream(r.notes);
    reChapterPlan->loadStream(r.plan);
    chkChapExportUseTitle->setChecked(r.useTitle);
    chkChapExportUsePart->setChecked(r.useChapter);
    for (int i = 0; i < 5; ++i)
        chkChapWarnings->item(i)->setCheckState(r.warnings[i] ? Qt::Checked : Qt::Unchecked);
    // m_shown is read after the controls are loaded, so it holds what they actually show, the
    // baseline toRecord compares against.
    m_record = r;
    m_shown = shownValues();
}

// Reads the controls now and takes each current value only where it differs from the baseline
// taken at fill; comparing with the shown values rather than the record keeps a field as filled
// when loading and saving it again is all that altered it.
ChapterRecord TChapterPage::toRecord() const {
    const ChapterRecord now = shownValues();
    ChapterRecord r = m_record;
    using pages::takeEdited;
    takeEdited(r.notes, now.notes, m_shown.notes);
    takeEdited(r.plan, now.plan, m_shown.plan);
    takeEdited(r.useTitle, now.useTitle, m_shown.useTitle);
    takeEdited(r.useChapter, now.useChapter, m_shown.useChapter);
    takeEdited(r.warnings, now.warnings, m_shown.warnings);
    return r;
}

// Serves both for the baseline and for the current state; record fields not read here keep
// m_record's value in toRecord.
ChapterRecord TChapterPage::shownValues() const {
    ChapterRecord r;
    r.notes = reChapterNotes->saveStream();
    r.plan = reChapterPlan->saveStream();
    r.useTitle = chkChapExportUseTitle->isChecked();
    r.useChapter = chkChapExportUsePart->isChecked();
    for (int i = 0; i < 5; ++i)
        r.warnings[i] = chkChapWarnings->item(i)->checkState() == Qt::Checked;
    return r;
}

} // namespace tamsel
