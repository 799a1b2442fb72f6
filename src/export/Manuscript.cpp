/*
 * Turns the project's tree of Parts, Chapters and Scenes into a Manuscript: the title-page data, a
 * flat list of formatted paragraphs, a word count and the names of damaged scenes. BuildManuscript
 * reads the project settings, narrows the nodes to the chosen scope and feeds them in display
 * order to a Builder. The Builder keeps per-Part and per-Chapter state between calls, so a Part
 * must come before its Chapters and a Chapter before its Scenes. Each Part or Chapter marks the
 * next appended paragraph as a section start carrying its title, which writers use to split their
 * output.
 */
#include "export/Manuscript.h"

#include "core/TextUtils.h"
#include "document/ChapterRecord.h"
#include "document/PartRecord.h"
#include "document/ProjectError.h"
#include "document/ProjectSettings.h"
#include "document/SceneRecord.h"
#include "document/TreeImages.h"
#include "richtext/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace tamsel {

QString Paragraph::plainText() const {
    QString text;
    for (const TextRun& run : runs)
        text += run.text;
    return text;
}

// Every format other than HTML, LaTeX and EPUB uses the RTF page's separator.
QString SeparatorFor(ExportFormat format, const ExportOptions& o) {
    switch (format) {
    case ExportFormat::Html:
        return o.htmlSeparator;
    case ExportFormat::Latex:
        return o.latexSeparator;
    case ExportFormat::Epub:
        return o.epubSeparator;
    default:
        return o.rtfSeparator;
    }
}

namespace {

struct Headings {
    HeadingOptions part, chapter;
};

// LaTeX and EPUB have only an on/off choice, so their headings are never bold, italic or
// underlined; the LaTeX options are negated, so include is true unless headers are turned off.
Headings headingsFor(ExportFormat format, const ExportOptions& o) {
    switch (format) {
    case ExportFormat::Html:
        return {o.htmlPart, o.htmlChapter};
    case ExportFormat::Latex:
        return {{!o.latexNoPartHeaders, false, false, false},
                {!o.latexNoChapterHeaders, false, false, false}};
    case ExportFormat::Epub:
        return {{o.epubPartHeadings, false, false, false}, {o.epubChapterHeadings, false, false, false}};
    default:
        return {o.rtfPart, o.rtfChapter};
    }
}

// RTF whose groups do not close was cut off or damaged: the reader recovers what it can.
bool looksDamaged(const QByteArray& rtf) {
    // Text that is not RTF is never reported as damaged.
    if (!RtfReader::isRtf(rtf)) return false;
    int depth = 0;
    // Counts brace depth; a backslash skips the next character, so escaped braces are not counted.
    // Example: an opening brace, then a group that opens and closes, ends at depth 1 and is
    // damaged, and a closing brace before any opening one is damaged at once.
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\')
            ++i; // an escaped brace or backslash
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth < 0)
            return true;
    }
    return depth != 0;
}

QColor explicitColour(const QBrush& brush) {
    // A brush with no style means no colour was set; the invalid QColor returned then stands for
    // the format's default.
    if (brush.style() == Qt::NoBrush) return {};
    return brush.color();
}

Qt::Alignment simpleAlignment(Qt::Alignment a) {
    // The flags are checked in this order and the first match wins: AlignRight|AlignVCenter
    // becomes AlignRight, and AlignTrailing counts as right whatever the text direction.
    if (a & Qt::AlignJustify) return Qt::AlignJustify;
    if (a & Qt::AlignHCenter) return Qt::AlignHCenter;
    if (a & (Qt::AlignRight | Qt::AlignTrailing)) return Qt::AlignRight;
    return Qt::AlignLeft;
}

class Builder {
  public:
    Builder(const ProjectDocument& doc, ExportFormat format, const ExportOptions& o)
        : m_doc(doc), m_format(format), m_headings(headingsFor(format, o)),
          m_separator(SeparatorFor(format, o)) {}

    // The title run is bold, every title-page line is centred, and empty fields add nothing.
    void titlePage(Manuscript& m) {
        if (!m.title.isEmpty()) add(Paragraph::Kind::Title, m.title, TextRun({}, true), Qt::AlignHCenter);
        if (!m.author.isEmpty()) add(Paragraph::Kind::Byline, m.author, {}, Qt::AlignHCenter);
        for (const QString& line : {m.email, m.website})
            if (!line.isEmpty()) add(Paragraph::Kind::Contact, line, {}, Qt::AlignHCenter);
    }

    void part(const TreeNodeRecord& node, bool chosen) {
        const PartRecord r = record<PartRecord>(node);
        // A Part left out of the manuscript is still exported when it is the scope's chosen node;
        // while the skip flag is set, its Chapters are dropped too.
        m_skipPart = !chosen && !r.usePart;
        if (m_skipPart) return;
        // The Part's title becomes the section title of whatever paragraph is appended next,
        // whether that is a heading or scene text.
        m_sectionPending = true;
        m_freshPart = true;
        m_sectionTitle = node.text;
        if (m_headings.part.include && r.useTitle)
            heading(Paragraph::Kind::PartHeading, node.text, m_headings.part);
    }

    void chapter(const TreeNodeRecord& node, bool chosen) {
        const ChapterRecord r = record<ChapterRecord>(node);
        // A Chapter inside a skipped Part is always skipped; otherwise being the chosen node
        // overrides useChapter.
        m_skipChapter = m_skipPart || (!chosen && !r.useChapter);
        if (m_skipChapter) return;
        // Resetting the count means the first scene of each Chapter gets no separator before it.
        m_scenesInChapter = 0;
        // A Part's first Chapter shares the Part's page (and file, and entry in the contents).
        if (!m_freshPart) {
            m_sectionPending = true;
            m_sectionTitle = node.text;
        }
        m_freshPart = false;
        if (m_headings.chapter.include && r.useTitle)
            heading(Paragraph::Kind::ChapterHeading, node.text, m_headings.chapter);
    }

    void scene(const TreeNodeRecord& node, bool chosen, Manuscript& m) {
        // Unless a scene is the chosen node, Data and Unused scenes and the scenes of skipped
        // Chapters are left out, so the Data branch below runs only for a chosen scene.
        const bool data = node.iconIndex == TreeImage::DataScene;
        if (!chosen && (m_skipChapter || data || node.iconIndex == TreeImage::UnusedScene)) return;
        const XmlElement* e = m_doc.record(SceneRecord::elementName(node.nodeId));
        // A scene with no stored record gives empty RTF and adds no text, but it still counts for
        // separators.
        const QByteArray rtf = e ? SceneRecord::fromElement(*e).edit : QByteArray();
        // A break goes before every scene after the first in its Chapter, so three scenes give two
        // breaks. raw keeps the separator as entered, which may be markup for the format, while
        // the run carries it as plain text.
        if (m_scenesInChapter++ > 0) {
            Paragraph sep;
            sep.kind = Paragraph::Kind::SceneBreak;
            sep.align = Qt::AlignHCenter;
            sep.raw = m_separator;
            sep.runs.append(TextRun(m_separator));
            append(std::move(sep));
        }
        QTextDocument text;
        if (data) {
            // A Data scene holds plain text, whatever it looks like.
            RtfReader::loadPlainText(text, rtf);
        } else {
            // Damage is checked only for RTF scenes; the name is recorded and the reader still
            // loads what it can.
            if (looksDamaged(rtf)) m.damagedScenes.append(node.text);
            RtfReader::load(text, rtf);
        }
        // Words are counted for every exported scene, Data scenes included.
        m.words += CountWords(text.toPlainText());
        if (m_format == ExportFormat::Markdown) {
            Paragraph p;
            // In Markdown a whole scene becomes one paragraph of GitHub-flavoured text. A scene
            // that is empty there appends nothing, which leaves any pending section start for the
            // next paragraph.
            p.markdown = text.toMarkdown(QTextDocument::MarkdownDialectGitHub).trimmed();
            if (!p.markdown.isEmpty()) append(std::move(p));
            return;
        }
        for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
            append(paragraphOf(block));
    }

    QList<Paragraph> paragraphs;

  private:
    template <typename R> R record(const TreeNodeRecord& node) const {
        const XmlElement* e = m_doc.record(R::elementName(node.nodeId));
        // A missing record gives a default-constructed one rather than an error.
        return e ? R::fromElement(*e) : R{};
    }

    void add(Paragraph::Kind kind, const QString& text, TextRun style, Qt::Alignment align) {
        Paragraph p;
        p.kind = kind;
        p.align = align;
        style.text = text;
        p.runs.append(style);
        append(std::move(p));
    }

    void heading(Paragraph::Kind kind, const QString& text, const HeadingOptions& h) {
        Paragraph p;
        p.kind = kind;
        p.align = Qt::AlignHCenter;
        p.runs.append(TextRun(text, h.bold, h.italic, h.underline));
        append(std::move(p));
    }

    void append(Paragraph p) {
        // Only the first paragraph after a Part or Chapter carries the section flag and title; the
        // paragraphs after it are plain.
        if (m_sectionPending) {
            p.startsSection = true;
            p.sectionTitle = m_sectionTitle;
            m_sectionPending = false;
        }
        paragraphs.append(std::move(p));
    }

    Paragraph paragraphOf(const QTextBlock& block) {
        Paragraph p;
        const QTextBlockFormat bf = block.blockFormat();
        p.align = simpleAlignment(bf.alignment());
        // Block margins and the first-line indent are scaled by 0.75, so a margin of 40 becomes
        // 30.
        p.leftIndent = bf.leftMargin() * 0.75;
        p.rightIndent = bf.rightMargin() * 0.75;
        p.firstLineIndent = bf.textIndent() * 0.75;
        if (QTextList* list = block.textList()) {
            const auto style = list->format().style();
            // Among Qt's list styles, disc, circle and square are the values from ListSquare up to
            // ListDisc; every other style, such as decimal, letters or roman numerals, counts as
            // numbered.
            p.list = style <= QTextListFormat::ListDisc && style >= QTextListFormat::ListSquare
                         ? Paragraph::List::Bullet
                         : Paragraph::List::Numbered;
            // List ids start at 1 and are handed out in the order lists are first met; 0 means the
            // list has not been seen yet.
            p.listId = m_listIds.value(list, 0);
            if (!p.listId) m_listIds.insert(list, p.listId = ++m_nextList);
            // itemNumber counts from 0, so the first item is numbered 1.
            p.listNumber = list->itemNumber(block) + 1;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            const QTextCharFormat cf = f.charFormat();
            QString text = f.text();
            // Object replacement characters, which stand for embedded objects, are removed, and a
            // fragment left empty adds no run.
            text.remove(QChar::ObjectReplacementCharacter);
            if (text.isEmpty()) continue;
            // Weights from DemiBold up count as bold.
            TextRun run(text, cf.fontWeight() >= QFont::DemiBold, cf.fontItalic(), cf.fontUnderline(),
                        cf.fontStrikeOut());
            run.colour = explicitColour(cf.foreground());
            run.background = explicitColour(cf.background());
            // Black text is the default colour of every format: saying so adds only noise.
            if (run.colour == QColor(Qt::black)) run.colour = QColor();
            // A white background is dropped for the same reason as black text.
            if (run.background == QColor(Qt::white)) run.background = QColor();
            p.runs.append(std::move(run));
        }
        return p;
    }

    const ProjectDocument& m_doc;
    ExportFormat m_format;
    Headings m_headings;
    QString m_separator;
    // m_skipPart carries over to the Part's Chapters, and m_skipChapter to the Chapter's scenes.
    bool m_skipPart = false, m_skipChapter = false;
    // Set by a Part or Chapter and cleared by append once one paragraph has taken the section
    // title.
    bool m_sectionPending = false;
    bool m_freshPart = false; // a Part has started and none of its Chapters yet
    QString m_sectionTitle;
    int m_scenesInChapter = 0;
    // Keyed by list pointer; m_nextList is the last id handed out.
    QHash<const QTextList*, int> m_listIds;
    int m_nextList = 0;
};

} // namespace

Manuscript BuildManuscript(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes,
                           const ExportScope& scope, ExportFormat format, const ExportOptions& options,
                           const ExportProgress& progress) {
    Manuscript m;
    // Without a settings record, the title-page fields and the language stay empty. Among
    // variables named Language in any letter case with a non-blank trimmed value, the last one
    // sets the language.
    if (const XmlElement* e = doc.record(ProjectSettings::elementName())) {
        const ProjectSettings s = ProjectSettings::fromElement(*e);
        m.title = s.title;
        m.author = s.author;
        m.email = s.email;
        m.website = s.website;
        // The properties have no language of their own: a project variable may name it.
        for (const ProjectVariable& v : s.variables)
            if (v.name.compare(QLatin1String("Language"), Qt::CaseInsensitive) == 0 &&
                !v.value.trimmed().isEmpty())
                m.language = v.value.trimmed();
    }

    // The scope: the chosen node and its descendants (the nodes are in display order, each
    // before its children).
    qsizetype first = 0, last = nodes.size();
    // A chosen node is found by its id and the level its kind maps to, and its range runs until
    // the next node at the same or a shallower level. Example: with levels 0,1,2,2,1,2 and the
    // Chapter at index 1 chosen, first is 1 and last is 4.
    if (scope.kind != ExportScope::Kind::Project) {
        const int level = TreeLevel(scope.kind);
        first = -1;
        for (qsizetype i = 0; i < nodes.size() && first < 0; ++i)
            if (nodes[i].nodeId == scope.nodeId && nodes[i].level == level) first = i;
        // No matching node means there is nothing to export, and that is reported as an error.
        if (first < 0) throw ProjectError(QStringLiteral("The chosen node is not in the manuscript."));
        last = first + 1;
        while (last < nodes.size() && nodes[last].level > level)
            ++last;
    }

    int scenes = 0, done = 0;
    // Every Scene node in range counts toward the progress total, even one that is skipped, and
    // progress is reported for each of them, so done ends equal to scenes.
    for (qsizetype i = first; i < last; ++i)
        scenes += nodes[i].level == 2;
    Builder b(doc, format, options);
    // The title page is built only when the whole project is exported.
    if (scope.kind == ExportScope::Kind::Project) b.titlePage(m);
    for (qsizetype i = first; i < last; ++i) {
        const TreeNodeRecord& node = nodes[i];
        // Only the scope's root node is chosen; its descendants follow their own use flags.
        const bool chosen = scope.kind != ExportScope::Kind::Project && i == first;
        if (node.level == 0)
            b.part(node, chosen);
        else if (node.level == 1)
            b.chapter(node, chosen);
        else if (node.level == 2) {
            b.scene(node, chosen, m);
            if (progress) progress(++done, scenes);
        }
    }
    m.paragraphs = std::move(b.paragraphs);
    return m;
}

} // namespace tamsel
