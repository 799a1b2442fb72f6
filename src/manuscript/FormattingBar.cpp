/*
 * Provides the formatting commands and the ribbon controls that act on the window's active
 * RichEdit. The constructor registers character, paragraph, clipboard and zoom commands in the
 * window's command registry; the build methods then make the Editor group, the Basic Formatting,
 * Paragraph and Styles groups, and a second styles group, whose buttons share those commands and
 * whose font, size, colour and indent controls write to the selection through applyControl.
 * tmrUpdateBtnTimer runs the other way, copying the selection's format into the actions and
 * controls with ApplyFormatChanges off so nothing is written back. Named styles are read from and
 * saved to the profile's settings file.
 */
#include "manuscript/FormattingBar.h"

#include "manuscript/NamedStyles.h"
#include "manuscript/uStyleEdit.h"
#include "platform/ColorButton.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/RichEdit.h"
#include "session/Profile.h"
#include "session/WindowServices.h"

#include <QAction>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace tamsel {

namespace {
// Icons come from the resources by name, "bold" giving ":/manuscript/icons/fmt-bold.svg".
QIcon formatIcon(const char* name) {
    return QIcon(QStringLiteral(":/manuscript/icons/fmt-%1.svg").arg(QLatin1String(name)));
}

// Sets the object name and hands the widget back, so a control is made and named in one
// expression.
template <typename W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A ribbon group: its controls above, its caption below in grey.
QWidget* group(const QString& caption, QLayout* content, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);
    layout->addLayout(content);
    // The stretch keeps the caption at the bottom when the controls take less height than the bar;
    // the disabled label draws in grey.
    layout->addStretch();
    auto* label = new QLabel(caption, box);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    layout->addWidget(label);
    return box;
}

QFrame* separator(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QHBoxLayout* row() {
    auto* layout = new QHBoxLayout;
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// Values run from minimum to 1000 points; the first-line indent passes -1000 so a hanging indent
// can be entered.
QSpinBox* pointBox(const char* name, int minimum, const QString& hint, QWidget* parent) {
    auto* box = named(new QSpinBox(parent), QString::fromLatin1(name));
    box->setRange(minimum, 1000);
    box->setSuffix(QStringLiteral(" pt"));
    box->setToolTip(hint);
    return box;
}

ColorButton* colorButton(const char* name, const QColor& color, const QString& hint, QWidget* parent,
                         ColorButton::Kind kind) {
    auto* button = named(new ColorButton(color, parent, kind), QString::fromLatin1(name));
    button->setToolTip(hint);
    return button;
}

// Selection colours as the controls show them: no background reads as white.
QColor shownBack(const RichEdit& editor) {
    const QColor back = editor.selectionBackColor();
    return back.isValid() ? back : QColor(Qt::white);
}

// Leaves a box that already shows the value alone, so a refresh sets only the boxes whose value
// changed.
template <typename Box, typename Value> void show(Box* box, const Value& value) {
    if (box->value() != value) box->setValue(value);
}
} // namespace

// Kept ascending: stepZoom walks it forwards for the next larger step and backwards for the next
// smaller one, and the zoom menu lists it in this order.
const QList<int>& TFormattingBar::zoomSteps() {
    static const QList<int> steps{10, 25, 50, 75, 100, 150, 200, 300};
    return steps;
}

// Commands are registered here, before any build call, because actionButton looks the actions up
// by id.
TFormattingBar::TFormattingBar(WindowServices& window, QObject* parent)
    : QObject(parent), m_window(window), m_commands(window.commands()) {
    registerCommands();
}

RichEdit* TFormattingBar::activeEditor() const {
    return qobject_cast<RichEdit*>(m_window.activeEditor());
}

QString TFormattingBar::settingsFile() const {
    return m_window.profile().settingsFile();
}

void TFormattingBar::registerCommands() {
    using Command = CommandRegistry::Command;
    // Each command acts on the active editor, and on nothing while there is none.
    auto onEditor = [this](std::function<void(RichEdit&)> change) {
        // The editor is looked up when the command runs, not when it is registered, so a command
        // follows whichever editor is active and does nothing without one.
        return [this, change = std::move(change)] {
            if (RichEdit* editor = activeEditor()) change(*editor);
        };
    };
    const auto toggle = [&](const char* id, const QString& caption, const char* icon, QKeySequence key,
                            bool (RichEdit::*get)() const, void (RichEdit::*set)(bool)) {
        // The new state is the opposite of the selection's current one: an italic selection gets
        // setSelectionItalic(false).
        m_commands.add(Command{QString::fromLatin1(id), caption, caption, formatIcon(icon), key, true},
                       onEditor([get, set](RichEdit& e) { (e.*set)(!(e.*get)()); }));
    };
    // Bold follows the action's check mark, which the refresh keeps equal to the selection.
    m_commands.add(
        Command{QStringLiteral("actBold"), tr("&Bold"), tr("Bold (Ctrl+B)"), formatIcon("bold"),
                QKeySequence(Qt::CTRL | Qt::Key_B), true},
        onEditor([this](RichEdit& e) { e.setSelectionBold(m_commands.action(u"actBold")->isChecked()); }));
    toggle("actItalic", tr("&Italic"), "italic", QKeySequence(Qt::CTRL | Qt::Key_I),
           &RichEdit::selectionItalic, &RichEdit::setSelectionItalic);
    toggle("actUnderline", tr("&Underline"), "underline", QKeySequence(Qt::CTRL | Qt::Key_U),
           &RichEdit::selectionUnderline, &RichEdit::setSelectionUnderline);
    toggle("actStrikeout", tr("Strikeout"), "strikeout", {}, &RichEdit::selectionStrikeOut,
           &RichEdit::setSelectionStrikeOut);
    // Bullets toggle the same way, from the paragraph's current state.
    m_commands.add(
        Command{QStringLiteral("actBullets"), tr("B&ullets"), tr("Bullets"), formatIcon("bullets")},
        onEditor([](RichEdit& e) { e.setParagraphBullets(!e.paragraphBullets()); }));

    const struct {
        const char* id;
        const char* caption;
        const char* icon;
        Qt::Key key;
        RichEdit::Alignment alignment;
    } aligns[] = {
        {"actAlignLeft", QT_TR_NOOP("Align Left"), "align-left", Qt::Key_L, RichEdit::Alignment::Left},
        {"actAlignCenter", QT_TR_NOOP("Align C&enter"), "align-center", Qt::Key_E,
         RichEdit::Alignment::Center},
        {"actAlignRight", QT_TR_NOOP("Align &Right"), "align-right", Qt::Key_R, RichEdit::Alignment::Right},
        {"actAlignJustify", QT_TR_NOOP("Justify"), "align-justify", Qt::Key_J, RichEdit::Alignment::Justify}};
    // The tooltip is the caption without its '&' plus the shortcut's native text, for instance
    // "Align Center (Ctrl+E)" where that key reads Ctrl+E; captions are marked with QT_TR_NOOP and
    // translated here at run time.
    for (const auto& a : aligns) {
        const QKeySequence key(Qt::CTRL | a.key);
        m_commands.add(
            Command{QString::fromLatin1(a.id), tr(a.caption),
                    tr("%1 (%2)").arg(tr(a.caption).remove(QLatin1Char('&')),
                                      key.toString(QKeySequence::NativeText)),
                    formatIcon(a.icon), key, true},
            onEditor([alignment = a.alignment](RichEdit& e) { e.setParagraphAlignment(alignment); }));
    }

    const struct {
        const char* id;
        const char* caption;
        const char* icon;
        QKeySequence::StandardKey key;
        void (QTextEdit::*run)();
    } clipboard[] = {{"actCut", QT_TR_NOOP("Cu&t"), "cut", QKeySequence::Cut, &QTextEdit::cut},
                     {"actCopy", QT_TR_NOOP("&Copy"), "copy", QKeySequence::Copy, &QTextEdit::copy},
                     {"actPaste", QT_TR_NOOP("&Paste"), "paste", QKeySequence::Paste, &QTextEdit::paste}};
    // The entries point to QTextEdit's own cut, copy and paste, called on the RichEdit.
    for (const auto& c : clipboard)
        m_commands.add(Command{QString::fromLatin1(c.id), tr(c.caption),
                               tr(c.caption).remove(QLatin1Char('&')), formatIcon(c.icon),
                               QKeySequence(c.key)},
                       onEditor([run = c.run](RichEdit& e) { (e.*run)(); }));

    // Both zoom commands move to the next step of zoomSteps in their direction.
    m_commands.add(Command{QStringLiteral("actZoomIn"), tr("Zoom In"), tr("Zoom in"), formatIcon("zoom"),
                           QKeySequence(QKeySequence::ZoomIn)},
                   [this] { stepZoom(+1); });
    m_commands.add(Command{QStringLiteral("actZoomOut"),
                           tr("Zoom Out"),
                           tr("Zoom out"),
                           {},
                           QKeySequence(QKeySequence::ZoomOut)},
                   [this] { stepZoom(-1); });
}

// At 120 %, zooming in finds 150 and zooming out finds 100; at 300 % no larger step exists, so
// next stays 300 and the zoom is set to the same value.
void TFormattingBar::stepZoom(int direction) {
    const QList<int>& steps = zoomSteps();
    const int current = m_window.currentZoom();
    // The nearest step beyond the current zoom, which need not be one of the steps.
    int next = current;
    if (direction > 0) {
        for (int step : steps)
            if (step > current) {
                next = step;
                break;
            }
    } else {
        for (auto it = steps.crbegin(); it != steps.crend(); ++it)
            if (*it < current) {
                next = *it;
                break;
            }
    }
    MenuItem102Click(next);
}

// The zoom menu items, the zoom button and both zoom commands all end here.
void TFormattingBar::MenuItem102Click(int percent) {
    m_window.setZoom(percent);
}

// ApplyFormatChanges is false while tmrUpdateBtnTimer copies the selection into the controls;
// without this check each control set there would write its value back into the editor.
void TFormattingBar::applyControl(const std::function<void(RichEdit&)>& change) {
    if (!ApplyFormatChanges) return;
    if (RichEdit* editor = activeEditor()) change(*editor);
}

// Used for both sets of character controls, so either set changes the active editor's selection in
// the same way.
void TFormattingBar::connectCharacterControls(QFontComboBox* font, QSpinBox* size, ColorButton* fore,
                                              ColorButton* back) {
    connect(font, &QFontComboBox::currentTextChanged, this, [this](const QString& family) {
        applyControl([&](RichEdit& e) { e.setSelectionFontName(family); });
    });
    connect(size, &QSpinBox::valueChanged, this,
            [this](int points) { applyControl([&](RichEdit& e) { e.setSelectionFontSize(points); }); });
    connect(fore, &ColorButton::colorChanged, this,
            [this](const QColor& c) { applyControl([&](RichEdit& e) { e.setSelectionColor(c); }); });
    connect(back, &ColorButton::colorChanged, this,
            [this](const QColor& c) { applyControl([&](RichEdit& e) { e.setSelectionBackColor(c); }); });
}

// With a default action the button takes its icon, tooltip, check state and enabled state from the
// command, so buttons sharing an action stay in step; the action must already be registered.
QToolButton* TFormattingBar::actionButton(const char* actionId, const char* name, QWidget* parent) {
    auto* button = named(new QToolButton(parent), QString::fromLatin1(name));
    button->setDefaultAction(m_commands.action(QString::fromLatin1(actionId)));
    button->setAutoRaise(true);
    button->setIconSize(QSize(18, 18));
    return button;
}

QWidget* TFormattingBar::buildEditorGroup(QWidget* parent) {
    auto* content = new QVBoxLayout;
    content->setSpacing(2);
    content->setContentsMargins(0, 0, 0, 0);
    auto* top = row();
    cboFont = named(new QFontComboBox(parent), QStringLiteral("cboFont"));
    cboFont->setToolTip(tr("Font"));
    cboFont->setMaximumWidth(170);
    seFontSize = pointBox("seFontSize", 1, tr("Font size"), parent);
    seFontSize->setValue(12);
    cbFore = colorButton("cbFore", Qt::black, tr("Text colour"), parent, ColorButton::Kind::Text);
    cbBG = colorButton("cbBG", Qt::white, tr("Background colour"), parent, ColorButton::Kind::Highlight);
    connectCharacterControls(cboFont, seFontSize, cbFore, cbBG);
    top->addWidget(cboFont);
    top->addWidget(seFontSize);
    top->addWidget(cbFore);
    top->addWidget(cbBG);
    top->addStretch();
    content->addLayout(top);

    auto* bottom = row();
    // Null entries stand for 8-pixel gaps between the button groups.
    const struct {
        const char* action;
        const char* name;
    } buttons[] = {{"actBold", "btnBold"},
                   {"actItalic", "btnItalic"},
                   {"actUnderline", "btnUnderline"},
                   {"actStrikeout", "ToolButton2"},
                   {nullptr, nullptr},
                   {"actBullets", "btnBullets"},
                   {"actAlignLeft", "btnLeftAlign"},
                   {"actAlignCenter", "btnCenterAlign"},
                   {"actAlignRight", "btnRightAlign"},
                   {"actAlignJustify", "btnFullJustify"},
                   {nullptr, nullptr},
                   {"actCut", "btnCut"},
                   {"actCopy", "btnCopy"},
                   {"actPaste", "btnPaste"},
                   {nullptr, nullptr}};
    for (const auto& b : buttons)
        if (b.action)
            bottom->addWidget(actionButton(b.action, b.name, parent));
        else
            bottom->addSpacing(8);

    ToolButton7 = named(new QToolButton(parent), QStringLiteral("ToolButton7"));
    ToolButton7->setIcon(formatIcon("zoom"));
    ToolButton7->setIconSize(QSize(18, 18));
    ToolButton7->setAutoRaise(true);
    ToolButton7->setToolTip(tr("Zoom: 100 %, or choose from the menu"));
    // In this mode a click on the button itself sets 100 %, and its arrow opens the menu of steps.
    ToolButton7->setPopupMode(QToolButton::MenuButtonPopup);
    popZoom = named(new QMenu(ToolButton7), QStringLiteral("popZoom"));
    for (int percent : zoomSteps()) {
        // The separator splits the steps up to 100 % from the larger ones.
        if (percent == 150) popZoom->addSeparator();
        QAction* item = popZoom->addAction(QStringLiteral("%1%").arg(percent));
        item->setData(percent);
        connect(item, &QAction::triggered, this,
                [this, percent] { RunGuarded([=, this] { MenuItem102Click(percent); }); });
    }
    ToolButton7->setMenu(popZoom);
    connect(ToolButton7, &QToolButton::clicked, this,
            [this] { RunGuarded([this] { MenuItem102Click(100); }); });
    bottom->addWidget(ToolButton7);
    bottom->addStretch();
    content->addLayout(bottom);
    return group(tr("Editor"), content, parent);
}

QWidget* TFormattingBar::buildFormatGroups(QWidget* parent) {
    auto* host = new QWidget(parent);
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);

    // Basic Formatting: font and size above, the style flags and colours below.
    auto* basic = new QVBoxLayout;
    basic->setSpacing(2);
    auto* fontRow = row();
    cboFont1 = named(new QFontComboBox(host), QStringLiteral("cboFont1"));
    cboFont1->setToolTip(tr("Font"));
    cboFont1->setMaximumWidth(190);
    seFontSize1 = pointBox("seFontSize1", 1, tr("Font size"), host);
    // Steps of 2 points here, while seFontSize keeps QSpinBox's step of 1.
    seFontSize1->setSingleStep(2);
    seFontSize1->setValue(12);
    fontRow->addWidget(cboFont1);
    fontRow->addWidget(seFontSize1);
    basic->addLayout(fontRow);
    auto* flagRow = row();
    // The same actions as the Editor group's buttons, so both sets show the same check marks.
    for (const auto& [action, name] : {std::pair{"actBold", "btnBold1"},
                                       {"actItalic", "btnItalic1"},
                                       {"actUnderline", "ToolButton84"},
                                       {"actStrikeout", "ToolButton15"}})
        flagRow->addWidget(actionButton(action, name, host));
    flagRow->addSpacing(8);
    cbFore1 = colorButton("cbFore1", Qt::black, tr("Text colour"), host, ColorButton::Kind::Text);
    cbBG1 = colorButton("cbBG1", Qt::white, tr("Background colour"), host, ColorButton::Kind::Highlight);
    flagRow->addWidget(cbFore1);
    flagRow->addWidget(cbBG1);
    flagRow->addStretch();
    basic->addLayout(flagRow);
    // Wired like the Editor group's controls, so both font boxes reach the same selection.
    connectCharacterControls(cboFont1, seFontSize1, cbFore1, cbBG1);
    layout->addWidget(group(tr("Basic Formatting"), basic, host));
    layout->addWidget(separator(host));

    // Paragraph Formating: alignment and bullets above, the indents below.
    auto* paragraph = new QVBoxLayout;
    paragraph->setSpacing(2);
    auto* alignRow = row();
    for (const auto& [action, name] : {std::pair{"actAlignLeft", "btnLeftAlign2"},
                                       {"actAlignCenter", "btnCenterAlign2"},
                                       {"actAlignRight", "btnRightAlign2"},
                                       {"actAlignJustify", "btnFullJustify2"},
                                       {"actBullets", "btnBullets1"}})
        alignRow->addWidget(actionButton(action, name, host));
    alignRow->addStretch();
    paragraph->addLayout(alignRow);
    auto* indentRow = row();
    indentRow->setSpacing(4);
    seFirstIndent = pointBox("seFirstIndent", -1000, tr("First line indent"), host);
    seLeftIndent = pointBox("seLeftIndent", 0, tr("Left indent"), host);
    seRightIndent = pointBox("seRightIndent", 0, tr("Right indent"), host);
    indentRow->addWidget(new QLabel(tr("First Indent"), host));
    indentRow->addWidget(seFirstIndent);
    indentRow->addSpacing(6);
    indentRow->addWidget(new QLabel(tr("Left/Right Indents"), host));
    indentRow->addWidget(seLeftIndent);
    indentRow->addWidget(seRightIndent);
    paragraph->addLayout(indentRow);
    // The indents are whole points; the refresh rounds the editor's indents to match.
    connect(seFirstIndent, &QSpinBox::valueChanged, this,
            [this](int pt) { applyControl([&](RichEdit& e) { e.setParagraphFirstIndent(pt); }); });
    connect(seLeftIndent, &QSpinBox::valueChanged, this,
            [this](int pt) { applyControl([&](RichEdit& e) { e.setParagraphLeftIndent(pt); }); });
    connect(seRightIndent, &QSpinBox::valueChanged, this,
            [this](int pt) { applyControl([&](RichEdit& e) { e.setParagraphRightIndent(pt); }); });
    layout->addWidget(group(tr("Paragraph Formating"), paragraph, host));
    layout->addWidget(separator(host));

    // Styles: the list and its tool bar.
    auto* styles = row();
    lvStyles1 = styleList("lvStyles1", host);
    styles->addWidget(lvStyles1);
    auto* tools = new QVBoxLayout;
    tools->setSpacing(0);
    // Each entry writes the created button into its member through the stored pointer, so
    // ToolButton1, ToolButton4 and ToolButton14 are set once the loop ends.
    const struct {
        QToolButton** field;
        const char* name;
        const char* icon;
        const char* hint;
    } toolDefs[] = {{&ToolButton1, "ToolButton1", "style-add", QT_TR_NOOP("Add a style from the selection")},
                    {&ToolButton4, "ToolButton4", "style-delete", QT_TR_NOOP("Delete the selected style")},
                    {&ToolButton14, "ToolButton14", "style-edit", QT_TR_NOOP("Edit a style")}};
    for (const auto& def : toolDefs) {
        auto* button = named(new QToolButton(host), QString::fromLatin1(def.name));
        button->setIcon(formatIcon(def.icon));
        button->setIconSize(QSize(16, 16));
        button->setAutoRaise(true);
        button->setToolTip(tr(def.hint));
        tools->addWidget(button);
        *def.field = button;
    }
    ToolButton14->setEnabled(false);
    connect(ToolButton1, &QToolButton::clicked, this, [this] { RunGuarded([this] { ToolButton1Click(); }); });
    connect(ToolButton4, &QToolButton::clicked, this, [this] { RunGuarded([this] { ToolButton4Click(); }); });
    tools->addStretch();
    styles->addLayout(tools);
    layout->addWidget(group(tr("Styles"), styles, host));
    return host;
}

QWidget* TFormattingBar::buildStyleGroup(QWidget* parent) {
    auto* content = row();
    lvStyles = styleList("lvStyles", parent);
    content->addWidget(lvStyles);
    return group(tr("Styles"), content, parent);
}

// Sorting keeps the list alphabetical whatever order StyleNames gives; a click applies the style
// named by the item's text.
QListWidget* TFormattingBar::styleList(const char* name, QWidget* parent) {
    auto* list = named(new QListWidget(parent), QString::fromLatin1(name));
    list->setSortingEnabled(true);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setFixedSize(240, 58);
    list->setIconSize(QSize(14, 14));
    list->setToolTip(tr("Click a style to apply it to the selection"));
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { RunGuarded([this, item] { ApplyStyle(item->text()); }); });
    return list;
}

// The names are read once and put into both lists; a list that has not been built is null and is
// skipped.
void TFormattingBar::LoadStyleList() {
    const IniFile ini(settingsFile());
    const QStringList names = StyleNames(ini);
    for (QListWidget* list : {lvStyles, lvStyles1}) {
        if (!list) continue;
        list->clear();
        for (const QString& name : names)
            list->addItem(new QListWidgetItem(formatIcon("style"), name));
    }
}

// The style is read from the settings file again on each click, so the file's current definition
// is applied.
void TFormattingBar::ApplyStyle(const QString& name) {
    RichEdit* editor = activeEditor();
    if (!editor) return;
    const IniFile ini(settingsFile());
    ApplyNamedStyle(*editor, ReadStyle(ini, name));
}

// The error dialog sits over the window holding lvStyles1, or has no parent when that list was
// never built; callers reload the lists in either case.
bool TFormattingBar::commitSettings(IniFile& ini) {
    if (ini.commit()) return true;
    Dialogs().error(lvStyles1 ? lvStyles1->window() : nullptr,
                    tr("Could not save the styles to %1: %2").arg(ini.fileName(), ini.errorString()));
    return false;
}

// Opens the style dialog filled from the selection's formatting; on accept the style is added and
// saved.
void TFormattingBar::ToolButton1Click() {
    RichEdit* editor = activeEditor();
    if (!editor) return;
    TfrmStyleEdit dialog(editor->window());
    dialog.setStyle(StyleFromSelection(*editor));
    if (dialog.exec() != QDialog::Accepted) return;
    {
        IniFile ini(settingsFile());
        AddStyle(ini, dialog.style());
        commitSettings(ini);
    }
    // The block has ended ini's lifetime before LoadStyleList opens the settings file again.
    LoadStyleList();
}

// Acts only on the style selected in lvStyles1; the file is written only when DeleteStyle reports
// a removal, and both lists are reloaded either way.
void TFormattingBar::ToolButton4Click() {
    QListWidgetItem* item = lvStyles1 ? lvStyles1->currentItem() : nullptr;
    if (!item) return;
    const QString name = item->text();
    {
        IniFile ini(settingsFile());
        if (DeleteStyle(ini, name)) commitSettings(ini);
    }
    LoadStyleList();
}

// Copies the active editor's selection into the check marks and controls; with no active editor
// everything keeps its last state.
void TFormattingBar::tmrUpdateBtnTimer() {
    RichEdit* editor = activeEditor();
    if (!editor) return;
    ApplyFormatChanges = false;
    const struct {
        const char* id;
        bool on;
    } checks[] = {{"actBold", editor->selectionBold()},
                  {"actItalic", editor->selectionItalic()},
                  {"actUnderline", editor->selectionUnderline()},
                  {"actStrikeout", editor->selectionStrikeOut()},
                  {"actAlignLeft", editor->paragraphAlignment() == RichEdit::Alignment::Left},
                  {"actAlignCenter", editor->paragraphAlignment() == RichEdit::Alignment::Center},
                  {"actAlignRight", editor->paragraphAlignment() == RichEdit::Alignment::Right},
                  {"actAlignJustify", editor->paragraphAlignment() == RichEdit::Alignment::Justify}};
    // All four alignment marks are set, so only the one matching the paragraph's alignment is on.
    for (const auto& c : checks)
        m_commands.action(QString::fromLatin1(c.id))->setChecked(c.on);
    // Each control is set only when it shows something else: a font lookup every tick is not free.
    const QString family = editor->selectionFontName();
    for (QFontComboBox* box : {cboFont, cboFont1})
        if (box && box->currentText() != family) box->setCurrentFont(QFont(family));
    // Sizes are rounded to whole points, 11.5 becoming 12, since the spin boxes hold integers.
    const int size = int(std::lround(editor->selectionFontSize()));
    if (seFontSize) show(seFontSize, size);
    if (seFontSize1) show(seFontSize1, size);
    const QColor fore = editor->selectionColor();
    const QColor back = shownBack(*editor);
    for (ColorButton* button : {cbFore, cbFore1})
        if (button) button->setColor(fore);
    for (ColorButton* button : {cbBG, cbBG1})
        if (button) button->setColor(back);
    if (seFirstIndent) show(seFirstIndent, int(std::lround(editor->paragraphFirstIndent())));
    if (seLeftIndent) show(seLeftIndent, int(std::lround(editor->paragraphLeftIndent())));
    if (seRightIndent) show(seRightIndent, int(std::lround(editor->paragraphRightIndent())));
    // Turned back on only after every control above has been set, so none of those changes reached
    // the editor.
    ApplyFormatChanges = true;
}

} // namespace tamsel
