/*
 * Builds the four export option pages (RTF, HTML, LaTeX, e-book) and keeps them in step with the
 * settings file. Each page is wrapped in a scroll area and watched, and the first Show of any page
 * or of the overwrite box calls load(), which reads the file once through showOptions(). From then
 * on check boxes call store() directly, while typed text restarts a 400 ms single-shot timer that
 * calls store() once typing pauses. showOptions() raises m_showing so the changes it makes are
 * never written back, and store() merges the shown values with the keys these pages do not own
 * before committing the file.
 */
#include "export/ui/ExportOptionPages.h"

#include "platform/Dialogs.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tamsel {

namespace {

// Sets the Qt object name and hands the widget back, so a widget can be created, named and
// assigned in one expression.
template <typename T> T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

// A wrapping hint label in a muted colour, placed under a group's fields to explain them.
QLabel* note(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #5b6478;"));
    return label;
}

QGroupBox* group(const QString& caption, QWidget* parent) {
    return new QGroupBox(caption, parent);
}

// Returns a group box with no parent: the constructor makes it the widget of a scroll area. The
// width cap keeps the text fields from stretching across a wide window.
QWidget* page(const QString& caption) {
    auto* box = new QGroupBox(caption);
    box->setMaximumWidth(720);
    return box;
}

} // namespace

ExportOptionPages::ExportOptionPages(std::function<QString()> settingsFile, QCheckBox* chkOverwriteExport,
                                     QObject* parent)
    : QObject(parent), m_settingsFile(std::move(settingsFile)), m_overwrite(chkOverwriteExport) {
    // The heading boxes are numbered from 1 (headingBoxes fills 1–16), so slot 0 is set to null
    // rather than left uninitialised.
    CheckBox[0] = nullptr;
    // Each page scrolls, so a small window still fits the properties page.
    for (QWidget* content : {buildRtfPage(), buildHtmlPage(), buildLatexPage(), buildEpubPage()}) {
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(content);
        m_pages.append(scroll);
    }
    // Fills every widget with the defaults until load() runs; with m_loaded still false, store()
    // ignores any change this causes.
    showOptions(ExportOptions());
    // The filter only waits for Show: reading is put off until a page is seen, because the
    // settings file name may not be known while the window is being built.
    for (QWidget* page : m_pages)
        page->installEventFilter(this);
    if (m_overwrite) m_overwrite->installEventFilter(this);

    // Check boxes store what they show at once; typing is stored once it pauses, so the file
    // is not rewritten for every key.
    m_storeTimer.setSingleShot(true);
    m_storeTimer.setInterval(400);
    connect(&m_storeTimer, &QTimer::timeout, this, &ExportOptionPages::store);
    // Restarting the single-shot timer on each change means only the last edit within 400 ms
    // writes the file; while showOptions() fills the widgets, nothing is started.
    auto storeSoon = [this] {
        if (!m_showing) m_storeTimer.start();
    };
    for (QComboBox* box :
         {cboProp_RTFSceneSep, cboProp_RTFSceneSep1, cboProp_RTFSceneSep2, cboProp_RTFSceneSep3})
        connect(box, &QComboBox::currentTextChanged, this, storeSoon);
    // Index 1 through 16 only, since slot 0 holds null.
    for (int i = 1; i <= 16; ++i)
        connect(CheckBox[i], &QCheckBox::toggled, this, &ExportOptionPages::store);
    for (QCheckBox* box : CheckGroup1Items)
        connect(box, &QCheckBox::toggled, this, &ExportOptionPages::store);
    for (QCheckBox* box : CheckGroup2Items)
        connect(box, &QCheckBox::toggled, this, &ExportOptionPages::store);
    connect(txtProp_HTMLStyleLink, &QLineEdit::textChanged, this, storeSoon);
    connect(memProp_CalParaStye, &QPlainTextEdit::textChanged, this, storeSoon);
    connect(memProp_CalChapStye, &QPlainTextEdit::textChanged, this, storeSoon);
    // editingFinished rather than textChanged, so a half-typed path is not checked, and rejected,
    // at every key.
    connect(feProp_LatexHeader, &QLineEdit::editingFinished, this, &ExportOptionPages::latexHeaderEdited);
    connect(btnLatexHeader, &QToolButton::clicked, this, &ExportOptionPages::chooseLatexHeader);
    if (m_overwrite) connect(m_overwrite, &QCheckBox::toggled, this, &ExportOptionPages::store);
}

// A change still waiting on the timer would otherwise be lost when the pages are destroyed.
ExportOptionPages::~ExportOptionPages() {
    if (m_storeTimer.isActive()) store();
}

// The file name is asked for only now. Setting m_loaded first is what lets store() write from here
// on, while m_showing keeps the showOptions() call itself from writing.
void ExportOptionPages::load() {
    if (m_loaded) return;
    m_loaded = true;
    showOptions(ExportOptions::fromIni(IniFile(m_settingsFile())));
}

// Loads on the first Show of any watched widget; the base call returns false, so the event still
// reaches the widget.
bool ExportOptionPages::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) load();
    return QObject::eventFilter(watched, event);
}

// The box is editable so any separator can be typed; markupSuggestions adds two HTML rule choices
// for the pages whose output takes markup.
QComboBox* ExportOptionPages::separatorGroup(const char* name, bool markupSuggestions,
                                             const QString& noteText, QVBoxLayout* layout) {
    auto* sep = group(tr("Scene Seperator"), layout->parentWidget());
    auto* sepLayout = new QVBoxLayout(sep);
    auto* box = named(new QComboBox(sep), QLatin1String(name));
    sepLayout->addWidget(box);
    if (!noteText.isEmpty()) sepLayout->addWidget(note(noteText, sep));
    layout->addWidget(sep);
    box->setEditable(true);
    QStringList suggestions = {QStringLiteral("* * *"), QStringLiteral("***"), QStringLiteral("-xXx-"),
                               QStringLiteral("-oOo-"), QStringLiteral("------")};
    if (markupSuggestions) suggestions << QStringLiteral("<hr>") << QStringLiteral("<hr width=\"30%\">");
    box->addItems(suggestions);
    // Clears the edit field so no suggestion counts as chosen; showOptions() then sets the stored
    // text.
    box->setEditText(QString());
    return box;
}

// boxes must have room for items.size() pointers. Each box is named after the group plus its
// index, e.g. "CheckGroup1Item2" for the third item of CheckGroup1.
QGroupBox* ExportOptionPages::checkGroup(const char* name, const QString& caption, const QStringList& items,
                                         QCheckBox** boxes, QVBoxLayout* layout) {
    auto* box = named(group(caption, layout->parentWidget()), QLatin1String(name));
    auto* boxLayout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        boxes[i] =
            named(new QCheckBox(items[i], box), QStringLiteral("%1Item%2").arg(QLatin1String(name)).arg(i));
        boxLayout->addWidget(boxes[i]);
    }
    layout->addWidget(box);
    return box;
}

// Fills eight consecutive CheckBox slots from first: four for the Part group, then four for the
// Chapter group, each ordered include, bold, italic, underline. With first = 9, g = 1 and i = 2, n
// = 9 + 4 + 2 = 15, the HTML chapter italic box.
void ExportOptionPages::headingBoxes(int first, QWidget* parent, QVBoxLayout* layout) {
    const QString partCaptions[4] = {tr("When exporting Project/Part. Include Part Header"), tr("Make Bold"),
                                     tr("Make Italic"), tr("Make Underline")};
    const QString chapterCaptions[4] = {tr("When exporting Project/Part/Chapter. Include Chapter Header"),
                                        tr("Make Bold"), tr("Make Italic"), tr("Make Underline")};
    for (int g = 0; g < 2; ++g) {
        auto* box = group(g == 0 ? tr("Part Options") : tr("Chapter Options"), parent);
        auto* boxLayout = new QVBoxLayout(box);
        for (int i = 0; i < 4; ++i) {
            const int n = first + g * 4 + i;
            CheckBox[n] = named(new QCheckBox(g == 0 ? partCaptions[i] : chapterCaptions[i], box),
                                QStringLiteral("CheckBox%1").arg(n));
            boxLayout->addWidget(CheckBox[n]);
        }
        layout->addWidget(box);
    }
}

QWidget* ExportOptionPages::buildRtfPage() {
    QWidget* p = page(tr("RTF Export Options"));
    auto* layout = new QVBoxLayout(p);
    layout->addWidget(
        note(tr("Also used by the Word (DOCX), OpenDocument, Markdown and plain-text exports."), p));
    cboProp_RTFSceneSep = separatorGroup("cboProp_RTFSceneSep", false, {}, layout);
    // CheckBox1–8: RTF part and chapter headings.
    headingBoxes(1, p, layout);
    layout->addStretch();
    return p;
}

QWidget* ExportOptionPages::buildHtmlPage() {
    QWidget* p = page(tr("HTML Export Options"));
    auto* layout = new QVBoxLayout(p);
    cboProp_RTFSceneSep1 = separatorGroup(
        "cboProp_RTFSceneSep1", true,
        tr("This is the text that will appear between each scene, this can be pure HTML if you so wish."),
        layout);
    // CheckBox9–16: HTML part and chapter headings.
    headingBoxes(9, p, layout);
    auto* style = group(tr("Style Sheet"), p);
    txtProp_HTMLStyleLink = named(new QLineEdit(style), QStringLiteral("txtProp_HTMLStyleLink"));
    txtProp_HTMLStyleLink->setPlaceholderText(QStringLiteral("<link rel=\"stylesheet\" href=\"novel.css\">"));
    auto* styleLayout = new QVBoxLayout(style);
    styleLayout->addWidget(txtProp_HTMLStyleLink);
    styleLayout->addWidget(
        note(tr("If you would like to include a link to a special style sheet, you can do that "
                "here.\n\nYou should enter this exactly as you would wish it to appear in the "
                "output html file"),
             style));
    layout->addWidget(style);
    layout->addStretch();
    return p;
}

QWidget* ExportOptionPages::buildLatexPage() {
    QWidget* p = page(tr("LaTeX Export Options"));
    auto* layout = new QVBoxLayout(p);
    cboProp_RTFSceneSep2 = separatorGroup(
        "cboProp_RTFSceneSep2", true,
        tr("This is the text that will appear between each scene, this can be pure LaTeX if you so wish."),
        layout);
    auto* header = group(tr("Header Include"), p);
    auto* headerLayout = new QHBoxLayout(header);
    feProp_LatexHeader = named(new QLineEdit(header), QStringLiteral("feProp_LatexHeader"));
    feProp_LatexHeader->setToolTip(
        tr("A text file holding everything before \\begin{document}; empty for the standard "
           "preamble"));
    btnLatexHeader = named(new QToolButton(header), QStringLiteral("btnLatexHeader"));
    btnLatexHeader->setText(QStringLiteral("…"));
    btnLatexHeader->setToolTip(tr("Choose the header file"));
    headerLayout->addWidget(feProp_LatexHeader, 1);
    headerLayout->addWidget(btnLatexHeader);
    layout->addWidget(header);
    CheckGroup1 = checkGroup("CheckGroup1", tr("Options"),
                             {tr("Convert \" to ' (Double Quotes to Single Quotes)"),
                              tr("Supress Part Headers"), tr("Supress Chapter Headers")},
                             CheckGroup1Items, layout);
    layout->addStretch();
    return p;
}

QWidget* ExportOptionPages::buildEpubPage() {
    QWidget* p = page(tr("Calibre ePub Export Options"));
    auto* layout = new QVBoxLayout(p);
    cboProp_RTFSceneSep3 = separatorGroup(
        "cboProp_RTFSceneSep3", true,
        tr("This is the text that will appear between each scene, this can be pure HTML if you so wish."),
        layout);
    // Captures p and layout by reference; both outlive the lambda, which runs only inside this
    // function.
    auto memo = [&](const QString& caption, const char* name) {
        auto* box = group(caption, p);
        auto* edit = named(new QPlainTextEdit(box), QLatin1String(name));
        // Tab inserts a tab character instead of moving focus, and the tab stop is four space
        // widths of the monospace font, so style text can be indented.
        edit->setTabChangesFocus(false);
        edit->setFont(QFont(QStringLiteral("Monospace")));
        edit->setTabStopDistance(QFontMetricsF(edit->font()).horizontalAdvance(QLatin1Char(' ')) * 4);
        edit->setMaximumHeight(130);
        (new QVBoxLayout(box))->addWidget(edit);
        layout->addWidget(box);
        return edit;
    };
    memProp_CalParaStye =
        memo(tr("Paragraph Style Settings (Outputs exactly as shown)"), "memProp_CalParaStye");
    memProp_CalChapStye =
        memo(tr("Chapter Style Settings (Outputs exactly as shown)"), "memProp_CalChapStye");
    CheckGroup2 =
        checkGroup("CheckGroup2", tr("Include"),
                   {tr("Part Headings"), tr("Chapter Headings (This will confuse Converter if not on)")},
                   CheckGroup2Items, layout);
    layout->addStretch();
    return p;
}

// Reads every widget into a fresh ExportOptions. The manuscript keys keep their defaults, and so
// does overwrite when there is no General-page box; store() fills those keys from the file.
ExportOptions ExportOptionPages::options() const {
    ExportOptions o;
    if (m_overwrite) o.overwrite = m_overwrite->isChecked();
    o.rtfSeparator = cboProp_RTFSceneSep->currentText();
    o.htmlSeparator = cboProp_RTFSceneSep1->currentText();
    o.latexSeparator = cboProp_RTFSceneSep2->currentText();
    o.epubSeparator = cboProp_RTFSceneSep3->currentText();
    // Slots h*4+1 … h*4+4 hold include, bold, italic and underline for headings[h]: h = 0 gives
    // CheckBox1–4 (RTF part), h = 3 gives CheckBox13–16 (HTML chapter). This matches the order
    // headingBoxes built them in.
    HeadingOptions* headings[4] = {&o.rtfPart, &o.rtfChapter, &o.htmlPart, &o.htmlChapter};
    for (int h = 0; h < 4; ++h)
        *headings[h] = {CheckBox[h * 4 + 1]->isChecked(), CheckBox[h * 4 + 2]->isChecked(),
                        CheckBox[h * 4 + 3]->isChecked(), CheckBox[h * 4 + 4]->isChecked()};
    o.htmlStyleLink = txtProp_HTMLStyleLink->text();
    // The last accepted name rather than the line edit's text, so a rejected path is never
    // returned.
    o.latexHeaderFile = m_latexHeader;
    o.latexSingleQuotes = CheckGroup1Items[0]->isChecked();
    o.latexNoPartHeaders = CheckGroup1Items[1]->isChecked();
    o.latexNoChapterHeaders = CheckGroup1Items[2]->isChecked();
    o.epubParagraphStyle = memProp_CalParaStye->toPlainText();
    o.epubChapterStyle = memProp_CalChapStye->toPlainText();
    o.epubPartHeadings = CheckGroup2Items[0]->isChecked();
    o.epubChapterHeadings = CheckGroup2Items[1]->isChecked();
    return o;
}

// Setting the widgets fires their change signals; m_showing makes both store() and the delayed
// store skip them, so showing options never writes the file.
void ExportOptionPages::showOptions(const ExportOptions& o) {
    m_showing = true;
    if (m_overwrite) m_overwrite->setChecked(o.overwrite);
    cboProp_RTFSceneSep->setEditText(o.rtfSeparator);
    cboProp_RTFSceneSep1->setEditText(o.htmlSeparator);
    cboProp_RTFSceneSep2->setEditText(o.latexSeparator);
    cboProp_RTFSceneSep3->setEditText(o.epubSeparator);
    const HeadingOptions* headings[4] = {&o.rtfPart, &o.rtfChapter, &o.htmlPart, &o.htmlChapter};
    for (int h = 0; h < 4; ++h) {
        CheckBox[h * 4 + 1]->setChecked(headings[h]->include);
        CheckBox[h * 4 + 2]->setChecked(headings[h]->bold);
        CheckBox[h * 4 + 3]->setChecked(headings[h]->italic);
        CheckBox[h * 4 + 4]->setChecked(headings[h]->underline);
    }
    txtProp_HTMLStyleLink->setText(o.htmlStyleLink);
    // Kept apart from the line edit as the fallback that latexHeaderEdited() restores.
    m_latexHeader = o.latexHeaderFile;
    feProp_LatexHeader->setText(o.latexHeaderFile);
    CheckGroup1Items[0]->setChecked(o.latexSingleQuotes);
    CheckGroup1Items[1]->setChecked(o.latexNoPartHeaders);
    CheckGroup1Items[2]->setChecked(o.latexNoChapterHeaders);
    memProp_CalParaStye->setPlainText(o.epubParagraphStyle);
    memProp_CalChapStye->setPlainText(o.epubChapterStyle);
    CheckGroup2Items[0]->setChecked(o.epubPartHeadings);
    CheckGroup2Items[1]->setChecked(o.epubChapterHeadings);
    m_showing = false;
}

void ExportOptionPages::chooseLatexHeader() {
    // Starts at the current header file; an empty result means the dialog was cancelled, and
    // nothing changes.
    const QString file = Dialogs().openFile(m_pages.value(2), tr("Header Include"),
                                            tr("Plain Text Documents (*.txt)"), m_latexHeader);
    if (file.isEmpty()) return;
    feProp_LatexHeader->setText(file);
    // Goes through the same check as a typed name, which also stores it.
    latexHeaderEdited();
}

void ExportOptionPages::latexHeaderEdited() {
    // Trimmed, so spaces around a pasted path do not fail the check; an empty name is accepted and
    // means no header file.
    const QString text = feProp_LatexHeader->text().trimmed();
    // The box takes existing files only: anything else goes back to the last good name.
    if (!text.isEmpty() && !QFileInfo(text).isFile()) {
        Dialogs().message(m_pages.value(2), tr("The file \"%1\" does not exist.").arg(text));
        feProp_LatexHeader->setText(m_latexHeader);
        return;
    }
    m_latexHeader = text;
    store();
}

// Stopping the timer first keeps a pending delayed store from writing the same values again.
void ExportOptionPages::store() {
    m_storeTimer.stop();
    // Before the values were read nothing was shown to change.
    if (m_showing || !m_loaded) return;
    // Reads the file fresh each time, so keys written elsewhere since load() are kept rather than
    // overwritten from memory.
    IniFile ini(m_settingsFile());
    // Keys this page does not show (the export dialog's choices) keep what the file holds.
    const ExportOptions stored = ExportOptions::fromIni(ini);
    ExportOptions shown = options();
    // The dialog's manuscript choices are written by the export itself, so they are taken from the
    // file; options() holds only defaults for them.
    shown.manuscriptFormat = stored.manuscriptFormat;
    shown.manuscriptFont = stored.manuscriptFont;
    if (!m_overwrite) shown.overwrite = stored.overwrite;
    shown.toIni(ini);
    // A failed write is reported through storeFailed. The widgets keep their values, and the next
    // change tries again.
    if (!ini.commit())
        emit storeFailed(tr("The export options could not be stored: %1").arg(ini.errorString()));
}

} // namespace tamsel
