/*
 * Runs a five-page wizard. A step list on the left mirrors the pages of a stack. Back and Next
 * move the page index, clamped to 0 through 4, and WizardShowStep then updates the step marks, the
 * buttons and the progress bar. Finish collects every field into NewWizardData, requires a file
 * name that does not yet exist, and calls the injected create function. The dialog closes only if
 * that call returns without a ProjectError.
 */
#include "templates/uNewWizard.h"

#include "document/ProjectError.h"
#include "platform/Dialogs.h"
#include "platform/RichEdit.h"
#include "templates/FileNameBox.h"
#include "templates/TemplateWidgets.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tamsel {

namespace {
// A label that wraps, used for the longer texts of the pages.
QLabel* para(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}
// Returns the same widget it was given, so a widget can be created, named and stored in one
// expression.
template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

TfrmNewWizard::TfrmNewWizard(Create create, QWidget* parent) : QDialog(parent), m_create(std::move(create)) {
    setObjectName(QStringLiteral("frmNewWizard"));
    setWindowTitle(tr("New From Wizard"));
    resize(720, 500);
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    lbSteps = named(new QListWidget(this), "lbSteps");
    lbSteps->setFixedWidth(170);
    // The step list only shows progress. Users cannot select or focus it, and only WizardShowStep
    // changes how its items look.
    lbSteps->setSelectionMode(QAbstractItemView::NoSelection);
    lbSteps->setFocusPolicy(Qt::NoFocus);
    // Steps are listed in the same order as the pages added below. WizardShowStep relies on step i
    // matching page i.
    for (const char* step :
         {QT_TR_NOOP("Welcome Page"), QT_TR_NOOP("File Settings"), QT_TR_NOOP("Project Properties"),
          QT_TR_NOOP("More Properties"), QT_TR_NOOP("Finalization Page")})
        lbSteps->addItem(tr(step));
    body->addWidget(lbSteps);
    nbPages = named(new QStackedWidget(this), "nbPages");
    body->addWidget(nbPages, 1);

    // Welcome.
    auto* welcome = new QWidget;
    auto* wl = new QVBoxLayout(welcome);
    wl->addWidget(NewPageTitle(tr("Welcome"), welcome));
    wl->addWidget(
        para(tr("This wizard creates a new project file for your novel. On the next pages you choose "
                "where the file goes and fill in the project's properties: the author, how to reach "
                "them, the distribution and warnings, and notes on the project and its author."),
             welcome));
    wl->addWidget(
        para(tr("Everything except the file name can be changed later on the Settings page. The new "
                "project starts with one Part, one Chapter and one Scene, ready for writing."),
             welcome));
    wl->addStretch();
    nbPages->addWidget(welcome);

    // File settings.
    auto* files = new QWidget;
    auto* fl = new QFormLayout(files);
    fl->addRow(NewPageTitle(tr("File Settings"), files));
    feFilename = new FileNameBox(
        "feFilename",
        [this] {
            return Dialogs().saveFile(this, tr("New From Wizard"), tr("Tamsel DUZU Project (*.taDOC)"),
                                      QStringLiteral("taDOC"));
        },
        files);
    feFilename->setDefaultSuffix(QStringLiteral("taDOC"));
    // The label's rule is enforced in btnFinishClick, not as the user types.
    fl->addRow(tr("Filename: (Must Not Exist)"), feFilename);
    deExportDir = new FileNameBox(
        "deExportDir", [this] { return Dialogs().chooseFolder(this, tr("Export Output Directory")); }, files);
    fl->addRow(tr("Export Output Directory"), deExportDir);
    deMediaDir = new FileNameBox(
        "deMediaDir", [this] { return Dialogs().chooseFolder(this, tr("Media Directory")); }, files);
    fl->addRow(tr("Media Directory"), deMediaDir);
    nbPages->addWidget(files);

    // Project properties.
    auto* props = new QWidget;
    auto* pl = new QFormLayout(props);
    pl->addRow(NewPageTitle(tr("Project Properties"), props));
    txtAuthor = named(new QLineEdit(props), "txtAuthor");
    txtEMail = named(new QLineEdit(props), "txtEMail");
    txtWebsite = named(new QLineEdit(props), "txtWebsite");
    txtDistribution = named(new QLineEdit(props), "txtDistribution");
    txtWarnings = named(new QLineEdit(props), "txtWarnings");
    // The button beside Warnings only shows a message; it does not change the field.
    auto* warningsButton = named(new QToolButton(props), "txtWarningsButton");
    warningsButton->setText(QStringLiteral("…"));
    connect(warningsButton, &QToolButton::clicked, this, &TfrmNewWizard::txtWarningsButtonClick);
    auto* warningsRow = new QHBoxLayout;
    warningsRow->addWidget(txtWarnings, 1);
    warningsRow->addWidget(warningsButton);
    reProjectNotes = named(new RichEdit(props), "reProjectNotes");
    pl->addRow(tr("Author Name"), txtAuthor);
    pl->addRow(tr("eMail Address"), txtEMail);
    pl->addRow(tr("Website"), txtWebsite);
    pl->addRow(tr("Distribution"), txtDistribution);
    pl->addRow(tr("Warnings"), warningsRow);
    pl->addRow(tr("Project Notes"), reProjectNotes);
    nbPages->addWidget(props);

    // More properties.
    auto* more = new QWidget;
    auto* ml = new QFormLayout(more);
    ml->addRow(NewPageTitle(tr("More Properties"), more));
    reAuthorBio = named(new RichEdit(more), "reAuthorBio");
    reAuthorNotes = named(new RichEdit(more), "reAuthorNotes");
    ml->addRow(tr("Author Bio"), reAuthorBio);
    ml->addRow(tr("Author Notes"), reAuthorNotes);
    nbPages->addWidget(more);

    // Finalization.
    auto* last = new QWidget;
    auto* ll = new QVBoxLayout(last);
    ll->addWidget(NewPageTitle(tr("Finalization Page"), last));
    ll->addWidget(para(tr("Press the button below to create the project file and open it."), last));
    btnFinish = named(new QPushButton(tr("&Finish and create Project File"), last), "btnFinish");
    btnFinish->setMinimumHeight(48);
    connect(btnFinish, &QPushButton::clicked, this, &TfrmNewWizard::btnFinishClick);
    ll->addWidget(btnFinish);
    ll->addStretch();
    nbPages->addWidget(last);

    pbProgress = named(new QProgressBar(this), "pbProgress");
    // The range 1 to 5 and the value page + 1 make the bar read from step 1 to step 5. Page index
    // 2, for example, shows "Step 3 of 5".
    pbProgress->setRange(1, 5);
    pbProgress->setFormat(tr("Step %v of 5"));
    outer->addWidget(pbProgress);
    auto* buttons = new QHBoxLayout;
    btnCancel = named(new QPushButton(tr("Cancel"), this), "btnCancel");
    btnBack = named(new QPushButton(tr("<< &Back"), this), "btnBack");
    btnNext = named(new QPushButton(tr("&Next >>"), this), "btnNext");
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    outer->addLayout(buttons);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBack, &QPushButton::clicked, this, &TfrmNewWizard::btnBackClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmNewWizard::btnNextClick);
    // Marks the first step and disables Back before the window is first shown.
    WizardShowStep();
}

void TfrmNewWizard::btnBackClick() {
    // Clamps at page 0. The matching 4 in btnNextClick and WizardShowStep, and the 5 of the
    // progress bar, all assume five pages, so adding a page means changing each of them.
    nbPages->setCurrentIndex(std::max(0, nbPages->currentIndex() - 1));
    WizardShowStep();
}

void TfrmNewWizard::btnNextClick() {
    nbPages->setCurrentIndex(std::min(4, nbPages->currentIndex() + 1));
    WizardShowStep();
}

void TfrmNewWizard::WizardShowStep() {
    const int page = nbPages->currentIndex();
    const QIcon off = style()->standardIcon(QStyle::SP_MediaStop);
    const QIcon on = style()->standardIcon(QStyle::SP_MediaPlay);
    // Bolds the current step and gives it the play icon; every other step gets the stop icon.
    for (int i = 0; i < lbSteps->count(); ++i) {
        QListWidgetItem* item = lbSteps->item(i);
        QFont f = item->font();
        f.setBold(i == page);
        item->setFont(f);
        item->setIcon(i == page ? on : off);
    }
    btnBack->setEnabled(page > 0);
    // Next is disabled on the last page, which is left through Finish or Cancel.
    btnNext->setEnabled(page < 4);
    pbProgress->setValue(page + 1);
}

void TfrmNewWizard::txtWarningsButtonClick() {
    Dialogs().message(this, tr("Use the Warnings Selector"));
}

// Reads every field as it stands, whichever page is shown. The project notes and author bio are
// taken as plain text, while the author notes are taken through saveStream.
NewWizardData TfrmNewWizard::data() const {
    NewWizardData d;
    d.fileName = feFilename->fileName();
    d.exportDir = deExportDir->fileName();
    d.mediaDir = deMediaDir->fileName();
    d.author = txtAuthor->text();
    d.email = txtEMail->text();
    d.website = txtWebsite->text();
    d.distribution = txtDistribution->text();
    d.warnings = txtWarnings->text();
    d.projectNotes = reProjectNotes->plainText();
    d.authorBio = reAuthorBio->plainText();
    d.authorsNotes = reAuthorNotes->saveStream();
    return d;
}

void TfrmNewWizard::btnFinishClick() {
    const NewWizardData d = data();
    QString problem;
    // Only the file name is checked. The folders and all the properties may be left empty.
    if (d.fileName.isEmpty())
        problem = tr("Enter the file name of the new project on the File Settings page.");
    else if (QFileInfo::exists(d.fileName))
        problem = tr("%1 already exists. Choose a file name that is not in use.").arg(d.fileName);
    if (!problem.isEmpty()) {
        Dialogs().message(this, problem);
        // Jumps to the File Settings page, index 1, where the name is entered. WizardShowStep must
        // follow, because changing the page alone leaves the step list, buttons and progress bar
        // showing the old page.
        nbPages->setCurrentIndex(1);
        WizardShowStep();
        return;
    }
    // A ProjectError is shown and the wizard stays open with everything entered. Other exceptions
    // are not caught here.
    try {
        m_create(d);
    } catch (const ProjectError& e) {
        Dialogs().message(this, e.message());
        return;
    }
    accept();
}

} // namespace tamsel
