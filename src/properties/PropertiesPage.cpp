/*
 * Builds the project Properties page and moves a ProjectSettings between it and the
 * ProjectDocument. Five exclusive buttons pick one of five pages in nbProperties: general details,
 * author's notes, categories and ratings, project variables, and settings, whose own tree picks
 * among its stacked pages. shownProperties reads every field into a ProjectSettings and toPage
 * writes one back. SaveProperties stores the shown values as a record in the document,
 * LoadProperties fills the page from that record when there is one, and ShowOpenedProject resets
 * to defaults before loading.
 */
#include "properties/PropertiesPage.h"

#include "document/ProjectDocument.h"
#include "document/ProjectSettings.h"
#include "platform/Dialogs.h"
#include "platform/RichEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

namespace {

// A caption above its control, as every field of the page has.
QWidget* framed(const QString& caption, QWidget* control, QWidget* parent) {
    // The control is reparented into the box, so whatever its parent was, it now belongs to the
    // caption box the caller places; the label is set as its buddy.
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(3);
    auto* label = new QLabel(caption, box);
    label->setBuddy(control);
    label->setStyleSheet(QStringLiteral("color: #2f3a52; font-weight: 600;"));
    control->setParent(box);
    layout->addWidget(label);
    layout->addWidget(control, 1);
    return box;
}

// Names the widget and hands it back, so creating and naming fit in one expression.
template <typename T> T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit* lineEdit(const char* name) {
    return named(new QLineEdit, name);
}

QComboBox* freeCombo(const char* name) {
    auto* combo = named(new QComboBox, name);
    // Editable, so currentText gives whatever the writer typed, not only a listed item.
    combo->setEditable(true);
    return combo;
}

RichEdit* richEdit(const char* name) {
    return named(new RichEdit, name);
}

QStringList plainLines(const RichEdit* edit) {
    const QString text = edit->plainText();
    // Splitting an empty text would give one empty line, so an empty editor gives no lines; toPage
    // joins the lines back with "\n", so ["a", "b"] and "a\nb" round-trip.
    return text.isEmpty() ? QStringList{} : text.split(QLatin1Char('\n'));
}

} // namespace

PropertiesPage::PropertiesPage(ProjectDocument& doc, QWidget* parent) : QWidget(parent), m_doc(doc) {
    // Fields stretched across a wide screen are hard to read: the page keeps a sensible width.
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    auto* column = new QWidget(this);
    column->setMaximumWidth(1200);
    outer->addWidget(column, 1);
    // The stretch takes the width beyond the column's 1200-pixel maximum.
    outer->addStretch(0);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const struct {
        const char* name;
        const char* text;
    } buttons[] = {{"btnProperties", QT_TR_NOOP("General")},
                   {"BitBtn2", QT_TR_NOOP("Author Notes")},
                   {"BitBtn3", QT_TR_NOOP("Cat/Ratings")},
                   {"BitBtn4", QT_TR_NOOP("Variables")},
                   {"BitBtn5", QT_TR_NOOP("Settings")}};
    // Each button's group id is its tag, and idClicked passes it to setCurrentIndex, so the
    // buttons must stay in the order the pages are added below.
    for (int tag = 0; tag < 5; ++tag) {
        auto* button = named(new QPushButton(tr(buttons[tag].text), this), buttons[tag].name);
        button->setCheckable(true);
        group->addButton(button, tag);
        bar->addWidget(button);
    }
    // The first page is shown at start, so its button starts checked to match.
    group->button(0)->setChecked(true);
    bar->addStretch();
    btnProp_SaveApply = named(new QPushButton(tr("Save/Apply"), this), "btnProp_SaveApply");
    btnProp_SaveApply->setToolTip(tr("Store these properties in the project; the next save writes them"));
    bar->addWidget(btnProp_SaveApply);
    layout->addLayout(bar);

    nbProperties = named(new QStackedWidget(this), "nbProperties");
    for (QWidget* page :
         {buildGeneral(), buildAuthorNotes(), buildRatings(), buildVariables(), buildSettings()})
        nbProperties->addWidget(page);
    layout->addWidget(nbProperties, 1);

    connect(group, &QButtonGroup::idClicked, nbProperties, &QStackedWidget::setCurrentIndex);
    connect(btnProp_SaveApply, &QAbstractButton::clicked, this, &PropertiesPage::SaveProperties);
}

QWidget* PropertiesPage::buildGeneral() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    txtProp_Title = lineEdit("txtProp_Title");
    txtProp_WWW = lineEdit("txtProp_WWW");
    txtProp_EMail = lineEdit("txtProp_EMail");
    txtProp_Author = lineEdit("txtProp_Author");
    txtProp_Dist = lineEdit("txtProp_Dist");
    txtProp_Warnings = lineEdit("txtProp_Warnings");
    reProp_ProjNotes = richEdit("reProp_ProjNotes");
    reProp_AuthorBio = richEdit("reProp_AuthorBio");
    // Title and Warnings span both columns; the two notes editors share row 4, the only row that
    // stretches.
    grid->addWidget(framed(tr("Project Title"), txtProp_Title, page), 0, 0, 1, 2);
    grid->addWidget(framed(tr("Author"), txtProp_Author, page), 1, 0);
    grid->addWidget(framed(tr("Email"), txtProp_EMail, page), 1, 1);
    grid->addWidget(framed(tr("Website"), txtProp_WWW, page), 2, 0);
    grid->addWidget(framed(tr("Distribution"), txtProp_Dist, page), 2, 1);
    grid->addWidget(framed(tr("Warnings"), txtProp_Warnings, page), 3, 0, 1, 2);
    grid->addWidget(framed(tr("Project Notes"), reProp_ProjNotes, page), 4, 0);
    grid->addWidget(framed(tr("Author Bio"), reProp_AuthorBio, page), 4, 1);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* PropertiesPage::buildAuthorNotes() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    reProp_AuthorsNotes = richEdit("reProp_AuthorsNotes");
    layout->addWidget(framed(tr("Author's Notes"), reProp_AuthorsNotes, page));
    return page;
}

QWidget* PropertiesPage::buildRatings() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    cboProp_Rating = freeCombo("cboProp_Rating");
    grid->addWidget(framed(tr("Fiction Rating (Changeable In Options)"), cboProp_Rating, page), 0, 0, 1, 4);
    const char* const ratingNames[4] = {"txtProp_Rating01", "txtProp_Rating02", "txtProp_Rating03",
                                        "txtProp_Rating04"};
    const char* const ratingCaptions[4] = {QT_TR_NOOP("Rating One"), QT_TR_NOOP("Rating Two"),
                                           QT_TR_NOOP("Rating Three"), QT_TR_NOOP("Rating Four")};
    const char* const catNames[4] = {"cboProp_Cat01", "cboProp_Cat02", "cboProp_Cat03", "cboProp_Cat04"};
    const char* const catCaptions[4] = {QT_TR_NOOP("Category One"), QT_TR_NOOP("Category Two"),
                                        QT_TR_NOOP("Category Three"), QT_TR_NOOP("Category Four")};
    // A default ProjectSettings supplies the initial rating texts, so the fields hold them before
    // any project is loaded.
    const ProjectSettings defaults;
    for (int i = 0; i < 4; ++i) {
        txtProp_Rating[i] = lineEdit(ratingNames[i]);
        txtProp_Rating[i]->setText(defaults.ratings[size_t(i)]);
        grid->addWidget(framed(tr(ratingCaptions[i]), txtProp_Rating[i], page), 1, i);
        cboProp_Cat[i] = freeCombo(catNames[i]);
        grid->addWidget(framed(tr(catCaptions[i]), cboProp_Cat[i], page), 2, i);
    }
    auto* disclaimer = new QWidget;
    auto* discLayout = new QVBoxLayout(disclaimer);
    discLayout->setContentsMargins(0, 0, 0, 0);
    cboDisclaimerSelect = named(new QComboBox(disclaimer), "cboDisclaimerSelect");
    cboDisclaimerSelect->setVisible(false); // no stock disclaimers to choose from yet
    reProp_Disclaimer = richEdit("reProp_Disclaimer");
    // Reparented into the disclaimer box under the hidden selector; framed then reparents that box
    // in turn.
    reProp_Disclaimer->setParent(disclaimer);
    discLayout->addWidget(cboDisclaimerSelect);
    discLayout->addWidget(reProp_Disclaimer, 1);
    grid->addWidget(framed(tr("Disclaimer"), disclaimer, page), 3, 0, 1, 4);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* PropertiesPage::buildVariables() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    tbProp_Variables = named(new QToolBar(page), "tbProp_Variables");
    tbProp_Variables->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action calls a slot of this page, which reads the name and value edits built below.
    tbProp_Variables->addAction(tr("Add"), this, &PropertiesPage::addVariable)
        ->setToolTip(tr("Add a variable with this name and value"));
    tbProp_Variables->addAction(tr("Change"), this, &PropertiesPage::changeVariable)
        ->setToolTip(tr("Give the selected variable this name and value"));
    tbProp_Variables->addAction(tr("Remove"), this, &PropertiesPage::removeVariable)
        ->setToolTip(tr("Remove the selected variable"));
    layout->addWidget(tbProp_Variables);
    auto* edits = new QHBoxLayout;
    txtProp_VarName = lineEdit("txtProp_VarName");
    txtProp_VarValue = lineEdit("txtProp_VarValue");
    edits->addWidget(framed(tr("Variable Name (No $ Signs)"), txtProp_VarName, page), 1);
    edits->addWidget(framed(tr("Variable Value"), txtProp_VarValue, page), 2);
    layout->addLayout(edits);
    lvProp_ProjVar = named(new QTreeWidget(page), "lvProp_ProjVar");
    lvProp_ProjVar->setRootIsDecorated(false);
    lvProp_ProjVar->setHeaderLabels({tr("Variable Name"), tr("Variable Value")});
    lvProp_ProjVar->header()->resizeSection(0, 220);
    layout->addWidget(lvProp_ProjVar, 1);
    // Picking a row copies its name and value into the edits, ready for Change; a null current
    // item leaves the edits as they are.
    connect(lvProp_ProjVar, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        txtProp_VarName->setText(item->text(0));
        txtProp_VarValue->setText(item->text(1));
    });
    return page;
}

QWidget* PropertiesPage::buildSettings() {
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    TreeView2 = named(new QTreeWidget(page), "TreeView2");
    TreeView2->setHeaderHidden(true);
    TreeView2->setMaximumWidth(240);
    // Each node's StateIndex is the page it shows.
    auto node = [](QTreeWidgetItem* item, int page) {
        item->setData(0, Qt::UserRole, page);
        return item;
    };
    // The page indexes are General 0, Export and RTF 1, HTML 2, LaTeX 3, Calibre 4, Threads 5,
    // Deadlines 6 and read-only properties 7, matching the order nbSettings pages are added below.
    TreeView2->addTopLevelItem(node(new QTreeWidgetItem({tr("General")}), 0));
    // The Export parent shows the same page as its RTF child.
    QTreeWidgetItem* exportNode = node(new QTreeWidgetItem({tr("Export")}), 1);
    TreeView2->addTopLevelItem(exportNode);
    exportNode->addChild(node(new QTreeWidgetItem({tr("RTF")}), 1));
    exportNode->addChild(node(new QTreeWidgetItem({tr("HTML")}), 2));
    exportNode->addChild(node(new QTreeWidgetItem({tr("LaTeX")}), 3));
    exportNode->addChild(node(new QTreeWidgetItem({tr("Calibre ePub Export Options")}), 4));
    TreeView2->addTopLevelItem(node(new QTreeWidgetItem({tr("Threads")}), 5));
    TreeView2->addTopLevelItem(node(new QTreeWidgetItem({tr("Deadlines")}), 6));
    TreeView2->addTopLevelItem(node(new QTreeWidgetItem({tr("Properties (Read Only)")}), 7));
    TreeView2->expandAll();
    layout->addWidget(TreeView2);

    nbSettings = named(new QStackedWidget(page), "nbSettings");
    auto* general = new QGroupBox(tr("General Options"));
    auto* options = new QVBoxLayout(general);
    chkLogUser = named(new QCheckBox(tr("Log Usernames On Save"), general), "chkLogUser");
    chkLogWords = named(new QCheckBox(tr("Keep Word Count Log"), general), "chkLogWords");
    chkOverwriteExport = named(new QCheckBox(tr("Overwrite on Export"), general), "chkOverwriteExport");
    for (QCheckBox* box : {chkLogUser, chkLogWords, chkOverwriteExport})
        options->addWidget(box);
    // The exporter keeps this one in the settings file; the project only records it.
    chkOverwriteExport->setChecked(true);
    options->addStretch();
    // The general options are page 0; the seven placeholders below become pages 1 to 7 in the
    // tree's order.
    nbSettings->addWidget(general);
    // The export, threads, deadlines and read-only pages have nothing to edit yet.
    for (const QString& caption :
         {tr("RTF Export Options"), tr("HTML Export Options"), tr("LaTeX Export Options"),
          tr("Calibre ePub Export Options"), tr("Project Threads Editor"), tr("Project Deadlines"),
          tr("Project Properties (Read Only)")}) {
        auto* box = new QGroupBox(caption);
        auto* boxLayout = new QVBoxLayout(box);
        auto* note = new QLabel(tr("Nothing to set here yet."), box);
        note->setEnabled(false);
        boxLayout->addWidget(note);
        boxLayout->addStretch();
        nbSettings->addWidget(box);
    }
    layout->addWidget(nbSettings, 1);
    connect(TreeView2, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // A null item shows page 0.
        nbSettings->setCurrentIndex(item ? item->data(0, Qt::UserRole).toInt() : 0);
    });
    return page;
}

ProjectSettings PropertiesPage::shownProperties() const {
    // Starts from a default ProjectSettings, so any member not set here keeps its default.
    ProjectSettings s;
    s.title = txtProp_Title->text();
    s.author = txtProp_Author->text();
    s.email = txtProp_EMail->text();
    s.website = txtProp_WWW->text();
    s.dist = txtProp_Dist->text();
    s.warnings = txtProp_Warnings->text();
    // Notes and bio are kept as plain lines, while the author's notes and the disclaimer are kept
    // as their editors' saveStream.
    s.projectNotes = plainLines(reProp_ProjNotes);
    s.authorBio = plainLines(reProp_AuthorBio);
    s.authorsNotes = reProp_AuthorsNotes->saveStream();
    s.fictionRating = cboProp_Rating->currentText();
    for (int i = 0; i < 4; ++i) {
        s.ratings[size_t(i)] = txtProp_Rating[i]->text();
        s.categories[size_t(i)] = cboProp_Cat[i]->currentText();
    }
    s.disclaimer = reProp_Disclaimer->saveStream();
    // Variables are taken in row order, duplicates included.
    for (int row = 0; row < lvProp_ProjVar->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = lvProp_ProjVar->topLevelItem(row);
        s.variables.append({item->text(0), item->text(1)});
    }
    s.logUser = chkLogUser->isChecked();
    s.logWords = chkLogWords->isChecked();
    s.overwriteExport = chkOverwriteExport->isChecked();
    return s;
}

// Writes every field that shownProperties reads except chkOverwriteExport, so saving right after
// loading gives back the same values for those fields.
void PropertiesPage::toPage(const ProjectSettings& s) {
    txtProp_Title->setText(s.title);
    txtProp_Author->setText(s.author);
    txtProp_EMail->setText(s.email);
    txtProp_WWW->setText(s.website);
    txtProp_Dist->setText(s.dist);
    txtProp_Warnings->setText(s.warnings);
    reProp_ProjNotes->setPlainText(s.projectNotes.join(QLatin1Char('\n')));
    reProp_AuthorBio->setPlainText(s.authorBio.join(QLatin1Char('\n')));
    reProp_AuthorsNotes->loadStream(s.authorsNotes);
    // setEditText shows the text even though freeCombo adds no items to pick from.
    cboProp_Rating->setEditText(s.fictionRating);
    for (int i = 0; i < 4; ++i) {
        txtProp_Rating[i]->setText(s.ratings[size_t(i)]);
        cboProp_Cat[i]->setEditText(s.categories[size_t(i)]);
    }
    reProp_Disclaimer->loadStream(s.disclaimer);
    // Cleared first so loading replaces the variables instead of adding to them.
    lvProp_ProjVar->clear();
    for (const ProjectVariable& v : s.variables)
        setVariableRow(-1, v.name, v.value);
    chkLogUser->setChecked(s.logUser);
    chkLogWords->setChecked(s.logWords);
    // "OverwriteExport" is written with the project but never read back: the box shows the
    // value of the settings file whichever project is open.
}

void PropertiesPage::SaveProperties() {
    // Hands the document a record built from the shown values, replacing nothing on the page
    // itself.
    m_doc.putRecord(shownProperties().toElement());
}

void PropertiesPage::LoadProperties() {
    // With no settings record the page keeps whatever it already shows.
    if (const XmlElement* settings = m_doc.record(ProjectSettings::elementName()))
        toPage(ProjectSettings::fromElement(*settings));
}

void PropertiesPage::ShowOpenedProject() {
    // Resetting first means a project without a settings record shows defaults, not the previous
    // project's values.
    toPage(ProjectSettings());
    LoadProperties();
}

// Replaces the four export placeholders, pages 1 to 4 (RTF, HTML, LaTeX, Calibre), with the given
// pages in that order; pages beyond the fourth are ignored, and with fewer the rest keep their
// placeholders.
void PropertiesPage::installExportPages(const QList<QWidget*>& pages) {
    for (int i = 0; i < pages.size() && i < 4; ++i) {
        QWidget* placeholder = nbSettings->widget(1 + i);
        // Inserting at 1 + i pushes the placeholder to 2 + i, and removing it brings the indexes
        // back, so the tree's page indexes still point at the right pages.
        nbSettings->insertWidget(1 + i, pages[i]);
        nbSettings->removeWidget(placeholder);
        // removeWidget only takes the placeholder out of the stack, so it is deleted here.
        delete placeholder;
    }
}

// A row of -1 appends a new item created with the list as parent; any other row must be an
// existing top-level index.
void PropertiesPage::setVariableRow(int row, const QString& name, const QString& value) {
    QTreeWidgetItem* item =
        row >= 0 ? lvProp_ProjVar->topLevelItem(row) : new QTreeWidgetItem(lvProp_ProjVar);
    item->setText(0, name);
    item->setText(1, value);
}

bool PropertiesPage::variableNameGiven() {
    // Only the name is checked, and only for non-blank text; the value may be empty, and the name
    // is stored as typed, spaces included.
    if (!txtProp_VarName->text().trimmed().isEmpty()) return true;
    Dialogs().message(this, tr("Must at least have variable name"));
    return false;
}

void PropertiesPage::addVariable() {
    if (!variableNameGiven()) return;
    // No check is made for a name already in the list, so adding the same name twice gives two
    // rows.
    setVariableRow(-1, txtProp_VarName->text(), txtProp_VarValue->text());
    // The edits are cleared after adding, ready for the next variable.
    txtProp_VarName->clear();
    txtProp_VarValue->clear();
}

void PropertiesPage::changeVariable() {
    // indexOfTopLevelItem gives -1 without a current item, so Change then does nothing, not even
    // the name check.
    const int row = lvProp_ProjVar->indexOfTopLevelItem(lvProp_ProjVar->currentItem());
    if (row < 0 || !variableNameGiven()) return;
    setVariableRow(row, txtProp_VarName->text(), txtProp_VarValue->text());
}

void PropertiesPage::removeVariable() {
    // Deleting a QTreeWidgetItem takes it out of its tree; with no current item this deletes null,
    // which does nothing.
    delete lvProp_ProjVar->currentItem();
}

} // namespace tamsel
