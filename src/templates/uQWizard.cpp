/*
 * Builds a six-page stacked dialog that edits one quick tool file: its Header keys and its
 * FileHeader, FormatStr and FileFooter numbered line lists. The caller makes the dialog, fills it
 * with LoadWizard, runs it, and calls SaveWizard only when it is accepted; Finish merely accepts.
 * showPage is the one place that moves between pages and keeps the progress bar and the Back and
 * Next buttons in step, with indices 0 to 5 fixed to the six pages added in the constructor.
 * cboTypeClick refills the specific variable picker from the chosen type, and LoadWizard calls it
 * last so the picker matches a loaded file.
 */
#include "templates/uQWizard.h"

#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "templates/Placeholders.h"
#include "templates/QuickTools.h"
#include "templates/TemplateWidgets.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tamsel {

namespace {
// Sets the object name and returns the same pointer, so a widget is made and named in one
// expression.
template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Returns a new page holding a title and a wrapped text, and hands back its layout through the
// reference so the caller adds the page's own widgets under them.
QWidget* page(const QString& title, const QString& text, QVBoxLayout*& layout) {
    auto* w = new QWidget;
    layout = new QVBoxLayout(w);
    layout->addWidget(NewPageTitle(title, w));
    auto* body = new QLabel(text, w);
    body->setWordWrap(true);
    layout->addWidget(body);
    return w;
}

QComboBox* picker(const char* name, const QStringList& entries, QWidget* parent) {
    auto* box = named(new QComboBox(parent), name);
    box->addItems(entries);
    // Index -1 leaves the picker showing its placeholder until a name is chosen.
    box->setCurrentIndex(-1);
    box->setPlaceholderText(QObject::tr("Insert a variable…"));
    return box;
}

QPlainTextEdit* memo(const char* name, QWidget* parent) {
    auto* edit = named(new QPlainTextEdit(parent), name);
    // A fixed font and no wrapping keep one visible line per line of the file's list.
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
}

// The picker's chosen entry replaces the selection of the memo.
void insertFrom(QComboBox* box, QPlainTextEdit* target) {
    QObject::connect(box, &QComboBox::activated, target, [box, target](int index) {
        // Index -1 means nothing was chosen, so nothing is inserted.
        if (index < 0) return;
        target->insertPlainText(box->itemText(index));
        target->setFocus();
    });
}

void setCombo(QComboBox* box, const QString& text) {
    // findText gives -1 for a value not in the list; the index is then cleared and setEditText
    // still shows the value in the editable box. "Scene" selects index 4, while "Custom" leaves
    // index -1 with "Custom" as the text.
    box->setCurrentIndex(box->findText(text));
    box->setEditText(text);
}

// Each line keeps at most its first 255 characters; the number of lines does not change.
QStringList cut255(const QStringList& lines) {
    QStringList out;
    for (const QString& line : lines)
        out << line.left(255);
    return out;
}
} // namespace

TfrmQWizard::TfrmQWizard(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmQWizard"));
    setWindowTitle(tr("Quick Template Wizard"));
    resize(620, 480);
    auto* outer = new QVBoxLayout(this);
    nbPages = named(new QStackedWidget(this), "nbPages");
    outer->addWidget(nbPages, 1);
    // Each page call points l at the new page's layout, so the lines after it fill that page.
    QVBoxLayout* l = nullptr;

    nbPages->addWidget(page(
        tr("Welcome to the Quick Template Wizard"),
        tr("This wizard will lead you through the process of creating a Quick Template and setting the "
           "various "
           "options involved with creating one of these files.<br><br>Use the \"<< Back\" and \"Next >>\" "
           "buttons to move through the pages of this wizard.  At the end you will be able to press the "
           "Create/Save button to save your created file.<br><br>Use \"Cancel\" at any time to exit this "
           "wizard.<br><br>Press the \"Next >>\" button now to start creating or editing your Quick "
           "Template"),
        l));
    // The stretch keeps the welcome text at the top of its page.
    l->addStretch();

    QWidget* header =
        page(tr("Header Section"),
             tr("Use this section to set the header options for the file, such as the target and the "
                "type of Quick Template you are creating."),
             l);
    auto* form = new QFormLayout;
    cboType = named(new QComboBox(header), "cboType");
    // Editable, so a type not in the list can still be typed or loaded.
    cboType->setEditable(true);
    cboType->addItems({QStringLiteral("Single"), QStringLiteral("Character"), QStringLiteral("Location"),
                       QStringLiteral("Items"), QStringLiteral("Scene")});
    cboTarget = named(new QComboBox(header), "cboTarget");
    cboTarget->setEditable(true);
    cboTarget->addItems({QStringLiteral("Clipboard"), QStringLiteral("File"), QStringLiteral("Editor")});
    txtFilter = named(new QLineEdit(header), "txtFilter");
    txtDefaultExt = named(new QLineEdit(header), "txtDefaultExt");
    txtOutputFilename = named(new QLineEdit(header), "txtOutputFilename");
    form->addRow(tr("Select Quick Template Type"), cboType);
    form->addRow(tr("Select Quick Template Target"), cboTarget);
    form->addRow(new QLabel(tr("Enter Dialog Filter (Can be ignored for anything but File Target)")));
    form->addRow(txtFilter);
    form->addRow(new QLabel(tr("Enter Dialog Default Ext (Can be ignored for anything but File Target)")));
    form->addRow(txtDefaultExt);
    form->addRow(new QLabel(tr("Enter Output Filename (Can be ignored for anything but File Target)")));
    form->addRow(txtOutputFilename);
    l->addLayout(form);
    l->addStretch();
    nbPages->addWidget(header);
    // Choosing a type refills the specific picker on the format strings page.
    connect(cboType, &QComboBox::activated, this, &TfrmQWizard::cboTypeClick);

    // The header and the footer: a picker of project placeholders over the lines.
    const auto linesPage = [this, &l](const QString& title, const QString& text, const char* pickerName,
                                      const char* memoName, QComboBox*& box, QPlainTextEdit*& edit) {
        // l is captured by reference because page() reassigns it; the header and footer pages are
        // built by this same code as pages 2 and 4.
        QWidget* w = page(title, text, l);
        box = picker(pickerName, ProjectPlaceholderNames(), w);
        edit = memo(memoName, w);
        l->addWidget(box);
        l->addWidget(edit, 1);
        insertFrom(box, edit);
        nbPages->addWidget(w);
    };
    linesPage(tr("File Header Section"),
              tr("Enter the header to the format strings here, this section ignores variables."), "cboGen1",
              "memHeader", cboGen1, memHeader);

    QWidget* body = page(tr("Format Strings Section"),
                         tr("Enter the format strings here, this section uses variables."), l);
    auto* pickers = new QFormLayout;
    cboGeneral = picker("cboGeneral", ProjectPlaceholderNames(), body);
    // The specific picker starts empty and is filled by cboTypeClick.
    cboSpecific = picker("cboSpecific", {}, body);
    pickers->addRow(tr("General Variables"), cboGeneral);
    pickers->addRow(tr("Specific Variables"), cboSpecific);
    l->addLayout(pickers);
    memFormatStr = memo("memFormatStr", body);
    l->addWidget(memFormatStr, 1);
    insertFrom(cboGeneral, memFormatStr);
    insertFrom(cboSpecific, memFormatStr);
    // Pages so far are 0 welcome, 1 header options, 2 file header and 3 format strings; the footer
    // and the closing page follow as 4 and 5.
    nbPages->addWidget(body);

    linesPage(tr("File Footer Section"),
              tr("Enter the Footer to the format strings here, this section ignores variables."), "cboGen2",
              "memFooter", cboGen2, memFooter);

    QWidget* done =
        page(tr("Wizard Complete!"),
             tr("The Wizard is complete.  Click the Finish Button below to save / create the Quick "
                "Template"),
             l);
    btnFinish = named(new QPushButton(tr("Finish"), done), "btnFinish");
    btnFinish->setMinimumHeight(56);
    l->addWidget(btnFinish);
    l->addStretch();
    nbPages->addWidget(done);
    // Finish only accepts; the caller decides whether to save.
    connect(btnFinish, &QPushButton::clicked, this, &TfrmQWizard::btnFinishClick);

    pbProgress = named(new QProgressBar(this), "pbProgress");
    // The range 0 to 5 equals the page indices, so the bar is full on the last page.
    pbProgress->setRange(0, 5);
    pbProgress->setTextVisible(false);
    outer->addWidget(pbProgress);
    auto* buttons = new QHBoxLayout;
    btnCancel = named(new QPushButton(tr("&Cancel"), this), "btnCancel");
    Button1 = named(new QPushButton(tr("&<< Back"), this), "Button1");
    Button2 = named(new QPushButton(tr("Next &>>"), this), "Button2");
    buttons->addWidget(btnCancel);
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    outer->addLayout(buttons);
    // Cancel rejects, so a caller that saves only on acceptance writes nothing.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &TfrmQWizard::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmQWizard::Button2Click);
    showPage(0);
}

void TfrmQWizard::showPage(int index) {
    // Clamping keeps Back on the first page and Next on the last page within the six pages; the
    // bar then takes the page index as its value.
    nbPages->setCurrentIndex(std::clamp(index, 0, 5));
    pbProgress->setValue(nbPages->currentIndex());
    // Back is disabled on page 0 and Next on page 5.
    Button1->setEnabled(nbPages->currentIndex() > 0);
    Button2->setEnabled(nbPages->currentIndex() < 5);
}

void TfrmQWizard::Button1Click() {
    showPage(nbPages->currentIndex() - 1);
}

void TfrmQWizard::Button2Click() {
    showPage(nbPages->currentIndex() + 1);
}

void TfrmQWizard::cboTypeClick() {
    // With no chosen entry, including a loaded type missing from the list, the specific picker is
    // left as it is.
    const QString type = cboType->currentIndex() < 0 ? QString() : cboType->currentText();
    if (type.isEmpty()) return;
    // Single disables the picker, Character fills it with character names, and every other type
    // leaves it enabled but empty.
    cboSpecific->setEnabled(type != QLatin1String("Single"));
    // Clearing first keeps names from piling up when a type is chosen again.
    cboSpecific->clear();
    if (type == QLatin1String("Character")) cboSpecific->addItems(CharacterPlaceholderNames());
    cboSpecific->setCurrentIndex(-1);
}

void TfrmQWizard::LoadWizard(const QString& path) {
    const IniFile ini(path);
    const QString header = QStringLiteral("Header");
    setCombo(cboType, ini.readString(header, QStringLiteral("QTType")));
    setCombo(cboTarget, ini.readString(header, QStringLiteral("Target")));
    txtFilter->setText(ini.readString(header, QStringLiteral("Filter")));
    txtDefaultExt->setText(ini.readString(header, QStringLiteral("DefaultEXT")));
    txtOutputFilename->setText(ini.readString(header, QStringLiteral("OutputFilename")));
    // The three line lists are read from their numbered sections and shown joined with newlines.
    const std::pair<const char*, QPlainTextEdit*> lists[] = {
        {"FileHeader", memHeader}, {"FormatStr", memFormatStr}, {"FileFooter", memFooter}};
    for (const auto& [section, edit] : lists) {
        QStringList lines;
        ReadNumberedList(ini, QString::fromLatin1(section), lines);
        edit->setPlainText(lines.join(QLatin1Char('\n')));
    }
    // Brings the specific picker in line with the loaded type.
    cboTypeClick();
}

bool TfrmQWizard::SaveWizard(const QString& path) {
    IniFile ini(path);
    const QString header = QStringLiteral("Header");
    // Every header value is cut to 255 characters before writing.
    ini.writeString(header, QStringLiteral("QTType"), cboType->currentText().left(255));
    ini.writeString(header, QStringLiteral("Target"), cboTarget->currentText().left(255));
    ini.writeString(header, QStringLiteral("Filter"), txtFilter->text().left(255));
    ini.writeString(header, QStringLiteral("DefaultEXT"), txtDefaultExt->text().left(255));
    ini.writeString(header, QStringLiteral("OutputFilename"), txtOutputFilename->text().left(255));
    // Editor text is split into lines and each line cut to 255 characters before being written as
    // a numbered list.
    WriteNumberedList(ini, QStringLiteral("FileHeader"), cut255(TextLines(memHeader->toPlainText())));
    WriteNumberedList(ini, QStringLiteral("FormatStr"), cut255(TextLines(memFormatStr->toPlainText())));
    WriteNumberedList(ini, QStringLiteral("FileFooter"), cut255(TextLines(memFooter->toPlainText())));
    // On a failed commit the reason is shown here and false is returned, so callers need not
    // report it again.
    if (ini.commit()) return true;
    Dialogs().error(this, tr("Could not save %1: %2").arg(path, ini.errorString()));
    return false;
}

void TfrmQWizard::btnFinishClick() {
    // Acceptance only; saving is left to the caller.
    accept();
}

} // namespace tamsel
