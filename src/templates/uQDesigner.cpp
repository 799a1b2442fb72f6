/*
 * Lists the *.taQuick tool files of one folder, edits one of them as plain text with INI-style
 * colouring, and writes it back with CR LF line ends. QuickToolFile carries the path the editor is
 * tied to; when it is empty nothing is open, and the new and open actions ask for confirmation
 * only when it is set. Handlers that can throw ProjectError are connected through RunGuarded,
 * while close and the clipboard buttons are connected directly. The wizard button saves the editor
 * to disk, lets TfrmQWizard edit that file, then reloads it, and the list is rebuilt from the
 * folder after each create, copy or delete.
 */
#include "templates/uQDesigner.h"

#include "core/AtomicWrite.h"
#include "document/ProjectError.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "templates/Placeholders.h"
#include "templates/ProjectTemplates.h"
#include "templates/QuickTools.h"
#include "templates/uQWizard.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QSyntaxHighlighter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tamsel {

namespace {

// Sections, keys and placeholders of a tool file in their own colours.
class IniHighlighter : public QSyntaxHighlighter {
  public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

  protected:
    // Rules are tried in order: a comment line colours the whole line and stops, a section header
    // colours itself and stops, otherwise the key before the first '=' and every placeholder are
    // coloured. For "Name=%Title%" the key is "Name", the '=' is grey and "%Title%" is italic.
    void highlightBlock(const QString& text) override {
        static const QRegularExpression section(QStringLiteral("^\\s*\\[[^\\]]*\\]"));
        static const QRegularExpression key(QStringLiteral("^\\s*[^=;\\[]+(?==)"));
        static const QRegularExpression placeholder(QStringLiteral("%[A-Za-z]+%|@\\[[^@]*\\]@"));
        // A line whose first non-blank character is ';' is a comment, so nothing inside it gets
        // key or placeholder colours.
        if (text.trimmed().startsWith(QLatin1Char(';'))) {
            setFormat(0, int(text.size()), QColor(0x80, 0x88, 0x99));
            return;
        }
        QTextCharFormat sectionFormat;
        sectionFormat.setForeground(QColor(0x1d, 0x4e, 0xd8));
        sectionFormat.setFontWeight(QFont::Bold);
        if (const auto m = section.match(text); m.hasMatch()) {
            setFormat(int(m.capturedStart()), int(m.capturedLength()), sectionFormat);
            return;
        }
        // The key pattern fails when ';' or '[' comes before the '=', or when there is no '=',
        // leaving such a line with placeholder colours only.
        if (const auto m = key.match(text); m.hasMatch()) {
            setFormat(int(m.capturedStart()), int(m.capturedLength()), QColor(0x9a, 0x34, 0x12));
            // capturedEnd is the index of the '=' that the lookahead required, so this greys
            // exactly that one character.
            setFormat(int(m.capturedEnd()), 1, QColor(0x80, 0x88, 0x99));
        }
        QTextCharFormat placeholderFormat;
        placeholderFormat.setForeground(QColor(0x0f, 0x76, 0x6e));
        placeholderFormat.setFontItalic(true);
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), placeholderFormat);
        }
    }
};

// Sets the object name and hands the same pointer back, so a widget can be made, named and stored
// in one expression.
template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QToolButton* toolButton(const char* name, const QIcon& icon, const QString& text, const QString& hint,
                        QWidget* parent) {
    auto* b = named(new QToolButton(parent), name);
    b->setIcon(icon);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // An empty text gives an icon-only button whose hint is its only label, as on the file
    // toolbar.
    b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    return b;
}

} // namespace

// Builds the layout top to bottom, wires every button, and only then calls FormCreate, since
// filling the list needs lbFiles to exist.
TfrmQDesigner::TfrmQDesigner(const QString& xtraTemplatesFolder, const QString& userName, const Clock& clock,
                             QWidget* parent)
    : QDialog(parent), m_folder(xtraTemplatesFolder), m_userName(userName), m_clock(clock) {
    // Tool paths are built as m_folder + name, so the folder must end in a slash: "Tools" becomes
    // "Tools/", and "Tools/Scene.taQuick" follows.
    if (!m_folder.endsWith(QLatin1Char('/'))) m_folder += QLatin1Char('/');
    setObjectName(QStringLiteral("frmQDesigner"));
    setWindowTitle(tr("Quick Tool Designer"));
    resize(900, 600);
    QStyle* s = style();
    auto* outer = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    SpeedButton1 = toolButton("SpeedButton1", s->standardIcon(QStyle::SP_FileIcon), tr("New"),
                              tr("A new quick tool"), this);
    SpeedButton2 = toolButton("SpeedButton2", s->standardIcon(QStyle::SP_DialogSaveButton), tr("Save"),
                              tr("Save the quick tool"), this);
    SpeedButton3 = toolButton("SpeedButton3", s->standardIcon(QStyle::SP_FileDialogDetailedView),
                              tr("Wizard"), tr("Edit the quick tool step by step"), this);
    SpeedButton4 = toolButton("SpeedButton4", s->standardIcon(QStyle::SP_DialogCloseButton), tr("Close"),
                              tr("Close the designer (unsaved changes are lost)"), this);
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        top->addWidget(b);
    // The stretch pushes Close to the far right, apart from New, Save and Wizard.
    top->addStretch();
    top->addWidget(SpeedButton4);
    outer->addLayout(top);

    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto* left = new QVBoxLayout;
    auto* fileBar = new QToolBar(this);
    ToolButton3 = toolButton("ToolButton3", s->standardIcon(QStyle::SP_FileDialogNewFolder), {},
                             tr("Duplicate File"), fileBar);
    ToolButton6 =
        toolButton("ToolButton6", s->standardIcon(QStyle::SP_DriveFDIcon), {}, tr("Copy File"), fileBar);
    ToolButton8 =
        toolButton("ToolButton8", s->standardIcon(QStyle::SP_TrashIcon), {}, tr("Delete File"), fileBar);
    fileBar->addWidget(ToolButton3);
    fileBar->addWidget(ToolButton6);
    fileBar->addSeparator();
    fileBar->addWidget(ToolButton8);
    left->addWidget(new QLabel(tr("Quick tools"), this));
    left->addWidget(fileBar);
    lbFiles = named(new QListWidget(this), "lbFiles");
    lbFiles->setToolTip(tr("Double-click a quick tool to open it"));
    left->addWidget(lbFiles, 1);
    auto* leftHost = new QWidget(this);
    leftHost->setLayout(left);
    leftHost->setFixedWidth(220);
    body->addWidget(leftHost);

    auto* right = new QVBoxLayout;
    auto* editBar = new QToolBar(this);
    ToolButton1 = toolButton("ToolButton1", QIcon::fromTheme(QStringLiteral("edit-cut")), tr("Cut"),
                             tr("Cut"), editBar);
    ToolButton2 = toolButton("ToolButton2", QIcon::fromTheme(QStringLiteral("edit-copy")), tr("Copy"),
                             tr("Copy"), editBar);
    ToolButton4 = toolButton("ToolButton4", QIcon::fromTheme(QStringLiteral("edit-paste")), tr("Paste"),
                             tr("Paste"), editBar);
    for (QToolButton* b : {ToolButton1, ToolButton2, ToolButton4})
        editBar->addWidget(b);
    right->addWidget(editBar);
    seEdit = named(new QPlainTextEdit(this), "seEdit");
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::Monospace);
    seEdit->setFont(fixed);
    seEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    seEdit->setPlaceholderText(tr("Open a quick tool from the list, or make a new one."));
    // The highlighter takes the editor's document as its parent, so it lives as long as the
    // document and needs no field.
    new IniHighlighter(seEdit->document());
    right->addWidget(seEdit, 1);
    auto* pickers = new QFormLayout;
    const auto makePicker = [&](QComboBox*& box, const char* name, const QString& caption,
                                const QStringList& items) {
        box = named(new QComboBox(this), name);
        box->addItems(items);
        // No entry starts selected, so the placeholder shows and cboGenVarClick's index check sees
        // -1 until the user picks something.
        box->setCurrentIndex(-1);
        box->setPlaceholderText(items.isEmpty() ? tr("(none yet)") : tr("Insert…"));
        // The location, item and scene pickers get empty lists, so they show "(none yet)" and stay
        // disabled.
        box->setEnabled(!items.isEmpty());
        pickers->addRow(caption, box);
        // All five pickers share one handler, which is told which box fired.
        connect(box, &QComboBox::activated, this, [this, box] { cboGenVarClick(box); });
    };
    makePicker(cboGenVar, "cboGenVar", tr("Project variables"), ProjectPlaceholderNames());
    makePicker(cboCharVar, "cboCharVar", tr("Character variables"), CharacterPlaceholderNames());
    makePicker(cboLocVar, "cboLocVar", tr("Location variables"), {});
    makePicker(cboItemVar, "cboItemVar", tr("Item variables"), {});
    makePicker(cboSceneVar, "cboSceneVar", tr("Scene variables"), {});
    right->addLayout(pickers);
    body->addLayout(right, 1);

    // Turns a handler pointer into a slot that calls it inside RunGuarded, so a ProjectError
    // thrown from save, load, copy or delete is raised within that call rather than straight into
    // the signal.
    const auto guarded = [this](void (TfrmQDesigner::*handler)()) {
        return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); };
    };
    connect(SpeedButton1, &QToolButton::clicked, this, guarded(&TfrmQDesigner::SpeedButton1Click));
    connect(SpeedButton2, &QToolButton::clicked, this, guarded(&TfrmQDesigner::SpeedButton2Click));
    connect(SpeedButton3, &QToolButton::clicked, this, guarded(&TfrmQDesigner::SpeedButton3Click));
    // Close only calls accept and throws nothing, so it is not wrapped.
    connect(SpeedButton4, &QToolButton::clicked, this, &TfrmQDesigner::SpeedButton4Click);
    connect(ToolButton3, &QToolButton::clicked, this, guarded(&TfrmQDesigner::ToolButton3Click));
    connect(ToolButton6, &QToolButton::clicked, this, guarded(&TfrmQDesigner::ToolButton6Click));
    connect(ToolButton8, &QToolButton::clicked, this, guarded(&TfrmQDesigner::ToolButton8Click));
    // The clipboard buttons act on the editor directly and need no handler of their own.
    connect(ToolButton1, &QToolButton::clicked, seEdit, &QPlainTextEdit::cut);
    connect(ToolButton2, &QToolButton::clicked, seEdit, &QPlainTextEdit::copy);
    connect(ToolButton4, &QToolButton::clicked, seEdit, &QPlainTextEdit::paste);
    connect(lbFiles, &QListWidget::itemDoubleClicked, this, guarded(&TfrmQDesigner::lbFilesDblClick));
    FormCreate();
}

// Starts with no tool open and the list read from the folder.
void TfrmQDesigner::FormCreate() {
    QuickToolFile.clear();
    refreshList();
}

// The list shows bare file names; each action rebuilds the full path as m_folder plus the entry.
void TfrmQDesigner::refreshList() {
    lbFiles->clear();
    QStringList paths;
    ListFolderFiles(m_folder, QStringLiteral("*.taQuick"), paths);
    for (const QString& path : paths)
        lbFiles->addItem(QFileInfo(path).fileName());
}

QString TfrmQDesigner::selectedFile() const {
    const QListWidgetItem* item = lbFiles->currentItem();
    // Qt can keep a current item that is no longer selected, so both are checked; the empty string
    // is how every caller tells that nothing is chosen.
    return item && item->isSelected() ? item->text() : QString();
}

bool TfrmQDesigner::areYouSure() {
    // Only an explicit Yes counts; any other answer gives false.
    return Dialogs().question(this, tr("Tamsel DUZU"), tr("Are You Sure?")) == DialogService::Answer::Yes;
}

QString TfrmQDesigner::askToolPath() {
    const QString name =
        AskProfileFileName(this, tr("Enter Filename (no extention)"), QLatin1String(".taQuick"));
    // For the name "Scene" the result is m_folder + "Scene.taQuick"; an empty name gives an empty
    // path, which callers treat as cancel.
    return name.isEmpty() ? QString() : m_folder + name + QStringLiteral(".taQuick");
}

void TfrmQDesigner::saveEditor() {
    // The tool files keep CR LF line ends.
    QString text = seEdit->toPlainText();
    // CR LF is folded to LF first so existing pairs do not become CR CR LF: "a\r\nb\n" becomes
    // "a\nb\n" and then "a\r\nb\r\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // A non-empty text always ends in CR LF; an empty editor writes an empty file.
    if (!text.isEmpty() && !text.endsWith(QStringLiteral("\r\n"))) text += QStringLiteral("\r\n");
    QString error;
    // Callers must set QuickToolFile first; a failed write is turned into a ProjectError carrying
    // the writer's reason.
    if (!AtomicWrite(QuickToolFile, text.toUtf8(), &error))
        throw ProjectError(tr("Could not save %1: %2").arg(QuickToolFile, error));
}

void TfrmQDesigner::loadEditor(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ProjectError(tr("Cannot read %1: %2").arg(path, file.errorString()));
    // QuickToolFile changes only after the read succeeds, so a failed open keeps the editor tied
    // to the previous tool.
    seEdit->setPlainText(QString::fromUtf8(file.readAll()));
    QuickToolFile = path;
}

void TfrmQDesigner::SpeedButton1Click() {
    // Confirmation is asked only when a tool is open, since its unsaved edits would be replaced.
    if (!QuickToolFile.isEmpty() && !areYouSure()) return;
    const QString path = askToolPath();
    if (!path.isEmpty()) {
        QuickToolFile = path;
        // The skeleton is shown with LF line ends and saved at once, so the new file exists on
        // disk and appears in the list refreshed below.
        seEdit->setPlainText(QuickToolSkeleton(m_userName, m_clock.today())
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        saveEditor();
    }
    // The list is refreshed even when no name was given.
    refreshList();
}

void TfrmQDesigner::SpeedButton2Click() {
    // An untitled editor asks for a name first; cancelling writes nothing and leaves QuickToolFile
    // empty.
    if (QuickToolFile.isEmpty()) {
        const QString path = askToolPath();
        if (path.isEmpty()) return;
        QuickToolFile = path;
    }
    saveEditor();
}

void TfrmQDesigner::SpeedButton3Click() {
    // Confirmation is always asked here, because the editor is saved and then replaced by the
    // file's contents.
    if (!areYouSure()) return;
    // The wizard reads the file from disk, so the editor's text is saved first; a name cancelled
    // here leaves QuickToolFile empty and the next line stops.
    SpeedButton2Click();
    if (QuickToolFile.isEmpty()) return;
    TfrmQWizard wizard(this);
    wizard.LoadWizard(QuickToolFile);
    // Only Finish, which accepts, writes the wizard's fields; Cancel leaves the file as saved
    // above.
    if (wizard.exec() == QDialog::Accepted) wizard.SaveWizard(QuickToolFile);
    // The editor is reloaded in both cases, so it shows what is now on disk.
    loadEditor(QuickToolFile);
}

void TfrmQDesigner::SpeedButton4Click() {
    // Closes without saving the editor.
    accept();
}

void TfrmQDesigner::ToolButton3Click() {
    const QString entry = selectedFile();
    if (entry.isEmpty()) return;
    // The duplicate goes into the same folder under a new name; an empty path from a cancelled
    // prompt makes copyTool do nothing.
    copyTool(entry, askToolPath());
}

void TfrmQDesigner::copyTool(const QString& entry, const QString& target) {
    if (target.isEmpty()) return;
    QString error;
    // The source is the entry inside the tool folder; the target may be any full path.
    if (!AtomicCopy(m_folder + entry, target, &error))
        throw ProjectError(tr("Could not copy %1: %2").arg(entry, error));
    refreshList();
}

void TfrmQDesigner::ToolButton6Click() {
    const QString entry = selectedFile();
    if (entry.isEmpty()) return;
    // The target comes from a save dialog and may lie outside the tool folder; an empty path is
    // ignored by copyTool.
    copyTool(entry, Dialogs().saveFile(this, tr("Copy File To..."), tr("Quick Template (*.taQuick)"),
                                       QStringLiteral("taQuick")));
}

void TfrmQDesigner::ToolButton8Click() {
    const QString entry = selectedFile();
    // Nothing is deleted without a selection and a Yes.
    if (entry.isEmpty() || !areYouSure()) return;
    QFile file(m_folder + entry);
    // A failed removal throws with QFile's error text and leaves the list as it was.
    if (!file.remove()) throw ProjectError(tr("Could not delete %1: %2").arg(entry, file.errorString()));
    refreshList();
}

void TfrmQDesigner::lbFilesDblClick() {
    const QString entry = selectedFile();
    // The current selection is read rather than an item passed by the signal.
    if (entry.isEmpty()) return;
    // Opening another tool discards unsaved edits, so confirmation is asked when one is open.
    if (!QuickToolFile.isEmpty() && !areYouSure()) return;
    loadEditor(m_folder + entry);
}

void TfrmQDesigner::cboGenVarClick(QComboBox* picker) {
    // An activation with no chosen entry inserts nothing.
    if (picker->currentIndex() < 0) return;
    // The name is inserted at the cursor, replacing any selection, and focus returns to the editor
    // so typing can go on.
    seEdit->insertPlainText(picker->currentText());
    seEdit->setFocus();
}

} // namespace tamsel
