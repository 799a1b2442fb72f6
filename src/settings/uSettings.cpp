/*
 * Builds the settings dialog, with a navigation tree on the left and a stack of pages on the
 * right. Each build method adds its pages to the stack in the order it is called, so a page's
 * stack index is its place in that sequence. buildTree runs last and tags each node with the index
 * of the page it shows, and selecting a node switches the stack. Helpers in the anonymous
 * namespace make labelled edits, memos and path rows with browse buttons. Apart from navigation
 * and browsing, the global-variable list, style preview, boiler-plate toolbar and ratings link
 * react to input; the dialog reads nothing back when it closes.
 */
#include "settings/uSettings.h"

#include "platform/ColorButton.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

namespace {
// Gives the widget an object name and hands back the same pointer, keeping its exact type, so a
// widget can be created, named and stored or added in one expression. The name lets it be found
// later, for example with findChild.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The role that holds the page a navigation node shows.
constexpr int kStateIndex = Qt::UserRole + 1;

// Appends a labelled single-line edit to the form. The name is optional, and an edit made without
// one can only be reached through the returned pointer. The form reparents the edit to its widget
// once the layout is installed, whether that happens before or after this call.
QLineEdit* addField(QFormLayout* form, const QString& label, const char* name = nullptr) {
    auto* edit = new QLineEdit;
    if (name) edit->setObjectName(QString::fromLatin1(name));
    form->addRow(label, edit);
    return edit;
}

// A multi-line edit pinned to the given height in pixels, so the rows of a form keep their spacing
// whatever the text holds.
QPlainTextEdit* addMemo(QFormLayout* form, const QString& label, int height) {
    auto* memo = new QPlainTextEdit;
    memo->setFixedHeight(height);
    form->addRow(label, memo);
    return memo;
}

// A path with its browse button.
void addPathRow(QFormLayout* form, QWidget* parent, const QString& label, bool folder) {
    // The row is parented to the page at once. Its edit takes all spare width (stretch 1), leaving
    // the browse button at its natural size.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* edit = new QLineEdit(row);
    layout->addWidget(edit, 1);
    auto* browse = new QToolButton(row);
    browse->setText(QStringLiteral("…"));
    layout->addWidget(browse);
    // The row is the connection's context, so the connection ends when the row is destroyed. The
    // row label doubles as the dialog caption, and the edit's current text is passed as the
    // starting point.
    QObject::connect(browse, &QToolButton::clicked, row, [row, edit, label, folder] {
        // folder picks a folder chooser, otherwise a file chooser. An empty result, as on cancel,
        // leaves the edit unchanged.
        const QString chosen = folder ? Dialogs().chooseFolder(row, label, edit->text())
                                      : Dialogs().openFile(row, label, QString(), edit->text());
        if (!chosen.isEmpty()) edit->setText(chosen);
    });
    form->addRow(label, row);
}

// Function-local static, built on the first call and shared by every later one. The same holds for
// the other two preset lists.
const QStringList& warningPresets() {
    static const QStringList list{QStringLiteral("Alternate Universe"), QStringLiteral("Original Characters"),
                                  QStringLiteral("Violence"),           QStringLiteral("Sexual Situations"),
                                  QStringLiteral("Slapstick Comedy"),   QStringLiteral("Very Little Plot")};
    return list;
}

const QStringList& categoryPresets() {
    static const QStringList list{
        QStringLiteral("Action"),    QStringLiteral("Adventure"),     QStringLiteral("Erotica"),
        QStringLiteral("PWP"),       QStringLiteral("Romance"),       QStringLiteral("Crossover"),
        QStringLiteral("Drama"),     QStringLiteral("Crime"),         QStringLiteral("Fan-Fiction"),
        QStringLiteral("Travel"),    QStringLiteral("Languages"),     QStringLiteral("Computing"),
        QStringLiteral("Sci-Fi"),    QStringLiteral("Fantasy"),       QStringLiteral("Historical"),
        QStringLiteral("Biography"), QStringLiteral("Autobiography"), QStringLiteral("Horror"),
        QStringLiteral("Humor"),     QStringLiteral("Comedy"),        QStringLiteral("Childrens"),
        QStringLiteral("Paraody")};
    return list;
}

const QStringList& ratingPresets() {
    static const QStringList list{QStringLiteral("K (Kids)"), QStringLiteral("K+ (Older Children)"),
                                  QStringLiteral("T (Teen)"), QStringLiteral("M (Mature)"),
                                  QStringLiteral("MA (Mature Adults)")};
    return list;
}
} // namespace

// The injected openUrl is the only way the dialog opens the ratings site, so the caller decides
// which program handles it. imgSettingsClick passes the desktop's.
TfrmSettings::TfrmSettings(const QString& templatesFolder, std::function<bool(const QUrl&)> openUrl,
                           QWidget* parent)
    : QDialog(parent), m_openUrl(std::move(openUrl)) {
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(tr("Tamsel DUZU Settings"));
    // Fixed size: the user cannot resize the window. The tree keeps 200 pixels and the stack gets
    // the rest through the stretch below.
    setFixedSize(842, 629);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    tvSettings = named(new QTreeWidget(this), "tvSettings");
    tvSettings->setHeaderHidden(true);
    tvSettings->setFixedWidth(200);
    tvSettings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvSettings->setAllColumnsShowFocus(true);
    tvSettings->setMouseTracking(true);
    tvSettings->setStyleSheet(QStringLiteral("QTreeView::item { height: 32px; }"
                                             "QTreeView::item:hover { background: #e8eefa; }"));
    body->addWidget(tvSettings);
    nbOptions = named(new QStackedWidget(this), "nbOptions");
    body->addWidget(nbOptions, 1);

    // The call order sets each page's stack index and must match the numbers in buildTree's table.
    // General 0, Global Variables 1, the three editor pages 2–4, Paths 5, Internet 6, Tools 7,
    // Templates 8, Disclaimers 9, buildLists 10–14, and the Editors contact page 15.
    buildGeneral();
    buildGlobalVariables();
    buildEditorPages();
    buildPaths();
    buildInternet();
    buildTools();
    buildTemplates(templatesFolder);
    buildDisclaimers();
    buildLists();
    buildContacts(tr("Editors (This is global)"), QStringLiteral("lbEditors"));
    // Last, so every page exists before a node can name it. Until a node is selected, the stack
    // shows page 0, the first one added.
    buildTree();

    auto* buttons = new QHBoxLayout;
    // Greyed out by disabling it, so it reads as a passive note rather than a control.
    auto* note = new QLabel(tr("These options are not kept yet: they apply to this window only."), this);
    note->setObjectName(QStringLiteral("lblNotKept"));
    note->setEnabled(false);
    buttons->addWidget(note);
    buttons->addStretch();
    btnOK = named(new QPushButton(tr("OK"), this), "btnOK");
    btnApply = named(new QPushButton(tr("&Apply"), this), "btnApply");
    btnCancel = named(new QPushButton(tr("Cancel"), this), "btnCancel");
    btnApply->setDefault(true);
    for (QPushButton* b : {btnOK, btnApply, btnCancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    // OK and Cancel only close the dialog, accepted or rejected. No handler copies any entry
    // anywhere.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// One source for both the link's text and the address Label27Click opens, so the two cannot drift
// apart.
QUrl TfrmSettings::ratingsSite() {
    return QUrl(QStringLiteral("https://www.fictionratings.com/"));
}

// newPage always installs a QVBoxLayout, which is what makes the cast safe. The form sits under
// the title and rule, and the layout is returned too so callers can add widgets below the form.
TfrmSettings::FormPage TfrmSettings::newFormPage(const QString& title) {
    QWidget* page = newPage(title);
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    auto* form = new QFormLayout;
    layout->addLayout(form);
    return {page, layout, form};
}

// Parented to the stack and appended to it, so each call takes the next stack index. Every page
// starts with a bold title at one and a half times the default size (9 pt becomes 13.5 pt) and a
// sunken rule.
QWidget* TfrmSettings::newPage(const QString& title) {
    auto* page = new QWidget(nbOptions);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 4, 4, 4);
    auto* caption = new QLabel(title, page);
    caption->setObjectName(QStringLiteral("lblPageTitle"));
    QFont big = caption->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    caption->setFont(big);
    layout->addWidget(caption);
    auto* rule = new QFrame(page);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);
    nbOptions->addWidget(page);
    return page;
}

// Each entry gives the text, the stack index to show and whether the node nests under the last
// top-level node. A child entry must come after a top-level one, because parent starts null.
void TfrmSettings::buildTree() {
    const struct {
        const char* text;
        int page;
        bool child;
    } nodes[] = {{QT_TR_NOOP("General Settings"), 0, false},
                 {QT_TR_NOOP("Global Variables"), 1, false},
                 {QT_TR_NOOP("Editor"), 2, false},
                 {QT_TR_NOOP("General"), 2, true},
                 {QT_TR_NOOP("Boiler Plates"), 3, true},
                 {QT_TR_NOOP("Styles"), 4, true},
                 {QT_TR_NOOP("Paths"), 5, false},
                 {QT_TR_NOOP("Internet"), 6, false},
                 {QT_TR_NOOP("Tools"), 7, false},
                 {QT_TR_NOOP("Templates System"), 8, false},
                 {QT_TR_NOOP("Disclaimers"), 9, false},
                 {QT_TR_NOOP("Warnings"), 10, false},
                 {QT_TR_NOOP("Tags"), 11, false},
                 {QT_TR_NOOP("Categories"), 12, false},
                 {QT_TR_NOOP("Markets"), 13, false},
                 {QT_TR_NOOP("Fiction Ratings"), 14, false},
                 {QT_TR_NOOP("Editors Editor"), 15, false}};
    QTreeWidgetItem* parent = nullptr;
    for (const auto& node : nodes) {
        // A child hangs under the most recent top-level item. "General", "Boiler Plates" and
        // "Styles" land under "Editor", which shares page 2 with its "General" child.
        auto* item = node.child ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvSettings);
        item->setText(0, tr(node.text));
        // The page index is stored under kStateIndex, so tvSettingsClick needs no lookup table.
        item->setData(0, kStateIndex, node.page);
        if (!node.child) parent = item;
    }
    tvSettings->expandAll();
    // itemSelectionChanged also fires when the selection is cleared, which tvSettingsClick maps to
    // page 0.
    connect(tvSettings, &QTreeWidget::itemSelectionChanged, this, &TfrmSettings::tvSettingsClick);
}

void TfrmSettings::tvSettingsClick() {
    const QTreeWidgetItem* item = tvSettings->currentItem();
    // currentItem can be set while not selected, for example after a ctrl-click deselects it. Only
    // a selected item's stored index is used; any other case shows page 0.
    nbOptions->setCurrentIndex(item && item->isSelected() ? item->data(0, kStateIndex).toInt() : 0);
}

void TfrmSettings::buildGeneral() {
    QWidget* page = newPage(tr("General Settings"));
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    auto* defaults = new QGroupBox(tr("Defaults"), page);
    auto* form = new QFormLayout(defaults);
    addField(form, tr("Author Name"), "txtDefAuthor");
    addField(form, tr("E-Mail Address"), "txtDefEmail");
    addField(form, tr("Website"), "txtDefWebsite");
    layout->addWidget(defaults);

    auto* options = new QGroupBox(tr("Other Options"), page);
    auto* optionsLayout = new QVBoxLayout(options);
    auto* list = named(new QListWidget(options), "lbOtherOptions");
    for (const char* text : {QT_TR_NOOP("Remember Last Used Project"), QT_TR_NOOP("Save Window Locations"),
                             QT_TR_NOOP("Save Window State"), QT_TR_NOOP("Check For Updates On Startup"),
                             QT_TR_NOOP("Create Recovery Files")}) {
        auto* item = new QListWidgetItem(tr(text), list);
        // Adding the checkable flag and setting an explicit check state is what makes the box
        // appear. All five options start unchecked.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    optionsLayout->addWidget(list);
    // Stretch 1: the options list takes the page's spare height, while the two groups stay at
    // their natural height.
    layout->addWidget(options, 1);

    auto* autoSave = new QGroupBox(tr("Auto Save Feature"), page);
    auto* autoLayout = new QHBoxLayout(autoSave);
    autoLayout->addWidget(named(new QCheckBox(tr("Use Auto Save"), autoSave), "chkAutoSave"));
    autoLayout->addSpacing(24);
    autoLayout->addWidget(new QLabel(tr("How Often? : "), autoSave));
    auto* minutes = named(new QSpinBox(autoSave), "seAutoSave");
    // Minutes between saves, from 1 to 999, starting at 10.
    minutes->setRange(1, 999);
    minutes->setValue(10);
    autoLayout->addWidget(minutes);
    autoLayout->addWidget(new QLabel(tr("  Minutes"), autoSave));
    autoLayout->addStretch();
    layout->addWidget(autoSave);
}

void TfrmSettings::buildGlobalVariables() {
    const auto [page, layout, form] = newFormPage(tr("Global Variables"));
    txtVarName = addField(form, tr("Variable Name (No $ Signs)"), "txtVarName");
    txtVarValue = addField(form, tr("Variable Value"), "txtVarValue");

    auto* bar = new QToolBar(page);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Each entry stores the address of the member it fills, so one loop creates, names and assigns
    // ToolButton31, 32 and 34.
    const struct {
        QToolButton** field;
        const char* name;
        const char* text;
        QStyle::StandardPixmap icon;
    } tools[] = {{&ToolButton31, "ToolButton31", QT_TR_NOOP("Add"), QStyle::SP_FileDialogNewFolder},
                 {&ToolButton32, "ToolButton32", QT_TR_NOOP("Delete"), QStyle::SP_TrashIcon},
                 {&ToolButton34, "ToolButton34", QT_TR_NOOP("Load"), QStyle::SP_ArrowUp}};
    for (const auto& tool : tools) {
        auto* button = named(new QToolButton(bar), tool.name);
        button->setText(tr(tool.text));
        button->setIcon(style()->standardIcon(tool.icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->addWidget(button);
        *tool.field = button;
    }
    // Tooltips and connections come after the loop, because the members are only set inside it.
    ToolButton31->setToolTip(tr("Add the variable, or change the selected one"));
    ToolButton32->setToolTip(tr("Delete the selected variable"));
    ToolButton34->setToolTip(tr("Load the selected variable into the fields"));
    layout->addWidget(bar);

    lvGlobalVar = named(new QTreeWidget(page), "lvGlobalVar");
    lvGlobalVar->setRootIsDecorated(false);
    lvGlobalVar->setHeaderLabels({tr("Variable Name"), tr("Variable Vale")});
    lvGlobalVar->header()->resizeSection(0, 220);
    layout->addWidget(lvGlobalVar, 1);

    connect(ToolButton31, &QToolButton::clicked, this, &TfrmSettings::ToolButton31Click);
    connect(ToolButton32, &QToolButton::clicked, this, &TfrmSettings::ToolButton32Click);
    // Load and a click on a row both copy the selected row into the edits.
    connect(ToolButton34, &QToolButton::clicked, this, &TfrmSettings::lvGlobalVarClick);
    connect(lvGlobalVar, &QTreeWidget::itemClicked, this, &TfrmSettings::lvGlobalVarClick);
}

// An empty name shows a message and changes nothing, while an empty value is accepted. With a row
// selected, that row is overwritten: selecting "a = 1" and entering "b" and "2" turns it into "b =
// 2". Otherwise a new row is appended. Names are not checked for duplicates.
void TfrmSettings::ToolButton31Click() {
    if (txtVarName->text().isEmpty()) {
        Dialogs().message(this, tr("Must at least have variable name"));
        return;
    }
    QTreeWidgetItem* row = lvGlobalVar->currentItem();
    if (!row || !row->isSelected()) row = new QTreeWidgetItem(lvGlobalVar);
    row->setText(0, txtVarName->text());
    row->setText(1, txtVarValue->text());
    row->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    // Clearing the edits after storing leaves them ready for the next variable.
    txtVarName->clear();
    txtVarValue->clear();
}

void TfrmSettings::ToolButton32Click() {
    QTreeWidgetItem* row = lvGlobalVar->currentItem();
    // Deleting the item also removes it from the tree. With nothing selected, nothing happens.
    if (row && row->isSelected()) delete row;
}

void TfrmSettings::lvGlobalVarClick() {
    const QTreeWidgetItem* row = lvGlobalVar->currentItem();
    // Without a selected row, the edits keep what they hold.
    if (!row || !row->isSelected()) return;
    txtVarName->setText(row->text(0));
    txtVarValue->setText(row->text(1));
}

void TfrmSettings::buildEditorPages() {
    {
        const auto [page, layout, form] = newFormPage(tr("Editor General Options"));
        auto* zoom = named(new QScrollBar(Qt::Horizontal, page), "sbZoom");
        // Percentages from 10 to 500, starting at 100.
        zoom->setRange(10, 500);
        zoom->setValue(100);
        form->addRow(tr("Zoom Level"), zoom);
        layout->addStretch();
    }
    {
        const auto [page, layout, form] = newFormPage(tr("Editor Boiler Plates"));
        addPathRow(form, page, tr("Path"), true);
        auto* selector = named(new QComboBox(page), "cboBoilerPlate");
        form->addRow(tr("Boiler Plate"), selector);
        auto* editor = named(new QTextEdit(page), "reBoilerPlate");
        auto* bar = new QToolBar(page);
        // Captureless lambdas convert to plain function pointers, so one table drives the three
        // toolbar actions. Each action toggles its property on the editor's current format or
        // selection.
        for (const auto& [text, apply] :
             {std::pair<const char*, void (*)(QTextEdit*)>{
                  QT_TR_NOOP("Bold"),
                  [](QTextEdit* e) {
                      // Any weight above Normal, such as DemiBold or Bold, counts as bold and
                      // toggles back to Normal; anything else becomes Bold.
                      e->setFontWeight(e->fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
                  }},
              {QT_TR_NOOP("Italic"), [](QTextEdit* e) { e->setFontItalic(!e->fontItalic()); }},
              {QT_TR_NOOP("Underline"), [](QTextEdit* e) { e->setFontUnderline(!e->fontUnderline()); }}}) {
            QAction* action = bar->addAction(tr(text));
            // The editor is the context, so the connection ends with it.
            connect(action, &QAction::triggered, editor, [editor, apply] { apply(editor); });
        }
        layout->addWidget(bar);
        layout->addWidget(editor, 1);
    }
    {
        const auto [page, layout, form] = newFormPage(tr("Editor Styles"));
        form->addRow(tr("Style"), named(new QComboBox(page), "cboStyle"));
        addField(form, tr("Name"), "txtStyleName");
        auto* font = named(new QFontComboBox(page), "cboStyleFont");
        form->addRow(tr("Font"), font);
        auto* size = named(new QSpinBox(page), "seStyleSize");
        // Point sizes from 4 to 144, starting at 12.
        size->setRange(4, 144);
        size->setValue(12);
        form->addRow(tr("Size"), size);
        auto* flags = new QHBoxLayout;
        for (const char* text :
             {QT_TR_NOOP("Bold"), QT_TR_NOOP("Italic"), QT_TR_NOOP("Underline"), QT_TR_NOOP("Bullets")})
            flags->addWidget(new QCheckBox(tr(text), page));
        flags->addStretch();
        form->addRow(QString(), flags);
        auto* colours = new QHBoxLayout;
        colours->addWidget(new QLabel(tr("Background"), page));
        colours->addWidget(named(new ColorButton(Qt::white, page), "cbStyleBG"));
        colours->addSpacing(16);
        colours->addWidget(new QLabel(tr("Foreground"), page));
        colours->addWidget(named(new ColorButton(Qt::black, page), "cbStyleFore"));
        colours->addStretch();
        form->addRow(tr("Colours"), colours);
        auto* align = named(new QComboBox(page), "cboStyleAlign");
        align->addItems({tr("Left"), tr("Right"), tr("Centered"), tr("Justify")});
        form->addRow(tr("Alignment"), align);
        auto* preview =
            named(new QLabel(tr("The quick brown fox jumps over the lazy dog."), page), "lblPreview");
        preview->setFrameShape(QFrame::StyledPanel);
        preview->setMinimumHeight(80);
        preview->setAutoFillBackground(true);
        // Only the font family and the size feed the preview. The flag boxes, colours and
        // alignment do not change it.
        auto showPreview = [preview, font, size] {
            QFont f = font->currentFont();
            f.setPointSize(size->value());
            preview->setFont(f);
        };
        connect(font, &QFontComboBox::currentFontChanged, preview, showPreview);
        connect(size, &QSpinBox::valueChanged, preview, showPreview);
        // Run once now, so the preview matches the controls before the user touches them.
        showPreview();
        layout->addWidget(new QLabel(tr("Preview"), page));
        layout->addWidget(preview);
        layout->addStretch();
    }
}

void TfrmSettings::buildPaths() {
    const auto [page, layout, form] = newFormPage(tr("Paths"));
    addPathRow(form, page, tr("Default Documents Path"), true);
    addPathRow(form, page, tr("Media Path"), true);
    addPathRow(form, page, tr("Export Path"), true);
    addPathRow(form, page, tr("E-Book Converter"), false);
    addPathRow(form, page, tr("HTML Tidy"), false);
    addPathRow(form, page, tr("Scripts Path"), true);
    layout->addStretch();
}

void TfrmSettings::buildInternet() {
    QWidget* page = newPage(tr("Internet Options"));
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    auto* tabs = named(new QTabWidget(page), "pcInternet");
    // tr is a static member, which is why the lambda needs only tabs. Each server tab gets the
    // listed fields, unnamed, followed by a masked password field.
    auto serverTab = [tabs](const QString& title, const QStringList& fields) {
        auto* tab = new QWidget(tabs);
        auto* form = new QFormLayout(tab);
        for (const QString& field : fields)
            addField(form, field);
        auto* password = addField(form, tr("Password"));
        password->setEchoMode(QLineEdit::Password);
        tabs->addTab(tab, title);
    };
    serverTab(tr("FTP"), {tr("Host"), tr("Port"), tr("Folder"), tr("User Name")});
    serverTab(tr("E-Mail"), {tr("SMTP Server"), tr("Port"), tr("From Address"), tr("User Name")});
    // These two tabs hold only a centred notice, with no fields.
    for (const auto& [title, text] : {std::pair{QT_TR_NOOP("eFiction"), QT_TR_NOOP("Not Yet Implemented")},
                                      std::pair{QT_TR_NOOP("Wordpress"), QT_TR_NOOP("Coming Soon")}}) {
        auto* label = new QLabel(tr(text), tabs);
        label->setAlignment(Qt::AlignCenter);
        tabs->addTab(label, tr(title));
    }
    layout->addWidget(tabs, 1);
}

void TfrmSettings::buildTools() {
    const auto [page, layout, form] = newFormPage(tr("External Tools Options"));
    addPathRow(form, page, tr("Tool Path"), false);
    addField(form, tr("Command Line"), "txtToolCommand");
    // Greyed like the other notes. It lists the placeholders the command line may contain.
    auto* help = new QLabel(tr("Variables: @Filename@, @ExportFname@, @FilePath@ and @AppPath@"), page);
    help->setEnabled(false);
    form->addRow(QString(), help);
    auto* when = named(new QComboBox(page), "cboWhenToRun");
    when->addItems({tr("Only When Called"), tr("On Export"), tr("On Project Open"), tr("On File Close"),
                    tr("On Application Open")});
    form->addRow(tr("When To Run"), when);
    auto* list = named(new QTreeWidget(page), "lvTools");
    list->setRootIsDecorated(false);
    list->setHeaderLabels({tr("Tool"), tr("Command Line"), tr("When To Run")});
    layout->addWidget(list, 1);
}

void TfrmSettings::buildTemplates(const QString& templatesFolder) {
    const auto [page, layout, form] = newFormPage(tr("Templates System"));
    auto* path = addField(form, tr("Template Path"), "txtTemplatePath");
    // Shows the folder passed to the constructor. Being read-only, it cannot be changed here.
    path->setText(templatesFolder);
    path->setReadOnly(true);
    layout->addStretch();
}

void TfrmSettings::buildDisclaimers() {
    const auto [page, layout, form] = newFormPage(tr("Disclaimers"));
    auto* selector = named(new QComboBox(page), "cboDisclaimer");
    // Editable, so a name not in the list can be typed.
    selector->setEditable(true);
    form->addRow(tr("Disclaimer"), selector);
    layout->addWidget(named(new QTextEdit(page), "reDisclaimer"), 1);
}

// The page must come from newPage, since the cast assumes its QVBoxLayout. The list fills the
// page's spare height with 2 pixels between items.
QListWidget* TfrmSettings::newList(QWidget* page, const char* name, const QStringList& items) {
    auto* list = named(new QListWidget(page), name);
    list->setSpacing(2);
    list->addItems(items);
    static_cast<QVBoxLayout*>(page->layout())->addWidget(list, 1);
    return list;
}

void TfrmSettings::buildLists() {
    // These calls take stack indices 10 to 14 in order: Warnings, Tags, Categories, Markets
    // (through buildContacts) and Fiction Ratings.
    newList(newPage(tr("Warnings")), "lbWarnings", warningPresets());
    newList(newPage(tr("Tags")), "lbTags", {});
    newList(newPage(tr("Categories")), "lbCategories", categoryPresets());
    buildContacts(tr("Submission Markets"), QStringLiteral("lbMarkets"));
    QWidget* ratings = newPage(tr("Fiction Ratings"));
    newList(ratings, "lbRatings", ratingPresets());
    // A rich-text anchor whose target and visible text both come from ratingsSite(). The text
    // reads "What the ratings mean: " followed by the site's host.
    Label27 = named(new QLabel(QStringLiteral("<a href=\"%1\">%2</a>")
                                   .arg(ratingsSite().toString(),
                                        tr("What the ratings mean: %1").arg(ratingsSite().host())),
                               ratings),
                    "Label27");
    // External links are not opened by the label itself, so activating the link with mouse or
    // keyboard emits linkActivated instead.
    Label27->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(Label27, &QLabel::linkActivated, this, &TfrmSettings::Label27Click);
    ratings->layout()->addWidget(Label27);
}

void TfrmSettings::Label27Click() {
    // Opens ratingsSite() whatever address the link passed. The bool result is dropped, so a
    // failure shows nothing.
    m_openUrl(ratingsSite());
}

// Used for both Submission Markets and Editors. Six unnamed single-line fields and three memos sit
// on the left, with the named list on the right, at a 3 : 2 width ratio.
void TfrmSettings::buildContacts(const QString& title, const QString& listName) {
    QWidget* page = newPage(title);
    auto* columns = new QHBoxLayout;
    auto* form = new QFormLayout;
    for (const char* field : {QT_TR_NOOP("Name"), QT_TR_NOOP("Editor"), QT_TR_NOOP("E-Mail"),
                              QT_TR_NOOP("Website"), QT_TR_NOOP("Phone"), QT_TR_NOOP("Fax")})
        addField(form, tr(field));
    addMemo(form, tr("Address"), 56);
    addMemo(form, tr("Guidelines"), 72);
    addMemo(form, tr("Notes"), 72);
    auto* fields = new QVBoxLayout;
    fields->addLayout(form);
    fields->addStretch(); // the fields stay together at the top
    columns->addLayout(fields, 3);
    auto* list = new QListWidget(page);
    list->setObjectName(listName);
    columns->addWidget(list, 2);
    static_cast<QVBoxLayout*>(page->layout())->addLayout(columns, 1);
}

// The dialog lives on the stack. exec blocks until it closes, and returning frees it. The lambda
// forwards each address to QDesktopServices and returns its result.
void imgSettingsClick(QWidget* parent, const QString& templatesFolder) {
    TfrmSettings dialog(
        templatesFolder, [](const QUrl& url) { return QDesktopServices::openUrl(url); }, parent);
    dialog.exec();
}

} // namespace tamsel
