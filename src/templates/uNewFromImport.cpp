/*
 * Lets the user turn a manuscript into a new project. A list on the left names the three source
 * kinds. Selecting one shows the matching page of the stack, each page holding its own source file
 * box. A single output file box sits below and serves every kind. OK checks both names and calls
 * the injected create function; the window closes only if that returns without a ProjectError.
 */
#include "templates/uNewFromImport.h"

#include "document/ProjectError.h"
#include "platform/DialogButtons.h"
#include "platform/Dialogs.h"
#include "templates/FileNameBox.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

namespace {
// Only marked for translation here under the class's context. The tr() call that builds each page
// translates it at use, and it finds the text because the context matches the class.
const char* const kHowItSplits = QT_TRANSLATE_NOOP(
    "tamsel::TfrmNewFromImport",
    "Chapters begin at heading lines (\"Chapter 12\", \"CHAPTER TWELVE\", \"Chapter XII: The Storm\", "
    "\"Prologue\", Markdown headings, RTF headings with an outline level as Word writes them), Parts at "
    "lines such as \"Part One\", and scenes at scene breaks (\"***\", \"* * *\" or \"#\" alone on a line). "
    "The text keeps its formatting.");
} // namespace

TfrmNewFromImport::TfrmNewFromImport(Create create, QWidget* parent)
    : QDialog(parent), m_create(std::move(create)) {
    setObjectName(QStringLiteral("frmNewFromImport"));
    setWindowTitle(tr("Import New Project From..."));
    resize(680, 360);
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    tvImportSelect = new QTreeWidget(this);
    tvImportSelect->setObjectName(QStringLiteral("tvImportSelect"));
    tvImportSelect->setHeaderHidden(true);
    tvImportSelect->setRootIsDecorated(false);
    tvImportSelect->setFixedWidth(180);
    body->addWidget(tvImportSelect);
    nbImport = new QStackedWidget(this);
    nbImport->setObjectName(QStringLiteral("nbImport"));
    body->addWidget(nbImport, 1);

    // Ties each kind's list label, page heading and open-dialog filter to the member that receives
    // its file box, so one loop can fill feRtf, feText and feMarkdown.
    struct Kind {
        const char* name;
        const char* label;
        const char* heading;
        const char* filter;
        FileNameBox** box;
    };
    // Position in this array is the shared index of the list items, the stack pages and the array
    // in sourceFile(). Reordering the kinds means reordering that array too.
    const Kind kinds[] = {
        {"feRtf", QT_TR_NOOP("Rich Text (RTF)"), QT_TR_NOOP("Import From RTF File (As Project)"),
         QT_TR_NOOP("Rich Text (*.rtf)"), &feRtf},
        {"feText", QT_TR_NOOP("Plain Text"), QT_TR_NOOP("Import From Text File (As Project)"),
         QT_TR_NOOP("Text Files (*.txt *.text)"), &feText},
        {"feMarkdown", QT_TR_NOOP("Markdown"), QT_TR_NOOP("Import From Markdown File (As Project)"),
         QT_TR_NOOP("Markdown (*.md *.markdown)"), &feMarkdown},
    };
    for (const Kind& kind : kinds) {
        new QTreeWidgetItem(tvImportSelect, {tr(kind.label)});
        auto* page = new QWidget;
        auto* pl = new QVBoxLayout(page);
        auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(tr(kind.heading)), page);
        pl->addWidget(heading);
        // Translated once and captured by value, so each browse lambda keeps its own filter
        // string.
        const QString filter = tr(kind.filter);
        *kind.box = new FileNameBox(
            kind.name, [this, filter] { return Dialogs().openFile(this, tr("Import From"), filter); }, page);
        pl->addWidget(*kind.box);
        auto* how = new QLabel(tr(kHowItSplits), page);
        how->setWordWrap(true);
        how->setStyleSheet(QStringLiteral("color: #5a6378;"));
        pl->addWidget(how);
        pl->addStretch();
        nbImport->addWidget(page);
    }
    // Connected before the first item is selected, so the initial selection already runs the slot
    // that shows page 0.
    connect(tvImportSelect, &QTreeWidget::itemSelectionChanged, this,
            &TfrmNewFromImport::tvImportSelectClick);
    tvImportSelect->setCurrentItem(tvImportSelect->topLevelItem(0));

    auto* outputRow = new QHBoxLayout;
    outputRow->addWidget(new QLabel(tr("Output Filename"), this));
    feOutput = new FileNameBox(
        "feOutput",
        [this] {
            return Dialogs().saveFile(this, tr("Output Filename"), tr("Tamsel DUZU Project (*.taDOC)"),
                                      QStringLiteral("taDOC"));
        },
        this);
    feOutput->setDefaultSuffix(QStringLiteral("taDOC"));
    outputRow->addWidget(feOutput, 1);
    outer->addLayout(outputRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddOkCancelButtons(this, buttons, BitBtn1, BitBtn2, [this] { BitBtn1Click(); });
    outer->addLayout(buttons);
}

// Guards against having no current item. An item's top-level index equals its page index because
// both were added in the same loop.
void TfrmNewFromImport::tvImportSelectClick() {
    if (QTreeWidgetItem* item = tvImportSelect->currentItem())
        nbImport->setCurrentIndex(tvImportSelect->indexOfTopLevelItem(item));
}

QString TfrmNewFromImport::sourceFile() const {
    const FileNameBox* boxes[] = {feRtf, feText, feMarkdown};
    // The clamp keeps the index within 0 to 2. An index of -1, for example, reads feRtf instead of
    // indexing outside the array.
    return boxes[std::clamp(nbImport->currentIndex(), 0, 2)]->fileName();
}

// Tests run in order and only the first failure is reported: missing source, then missing output,
// then an output that already exists. An existing file is always refused here and never offered
// for replacement.
void TfrmNewFromImport::BitBtn1Click() {
    const QString source = sourceFile();
    const QString output = feOutput->fileName();
    QString problem;
    if (source.isEmpty())
        problem = tr("Choose the file to import.");
    else if (output.isEmpty())
        problem = tr("Enter the Output Filename of the new project.");
    else if (QFileInfo::exists(output))
        problem = tr("%1 already exists. Choose a file name that is not in use.").arg(output);
    if (!problem.isEmpty()) {
        Dialogs().message(this, problem);
        return;
    }
    // A ProjectError shows its message and leaves the window open, so the user can change a name
    // and try again. Other exceptions are not caught here.
    try {
        m_create(source, output);
    } catch (const ProjectError& e) {
        Dialogs().message(this, e.message());
        return;
    }
    // Reached only when create returned normally.
    accept();
}

} // namespace tamsel
