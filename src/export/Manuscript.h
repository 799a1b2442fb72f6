#pragma once

// The manuscript as the writers see it: a flat list of paragraphs in tree order (title page,
// headings, scene text, scene breaks), each with its runs of formatted text. Built once from
// the project, then written by each format's writer.

#include "document/ProjectDocument.h"
#include "document/TreeCodec.h"
#include "export/ExportOptions.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tamsel {

enum class ExportFormat { Rtf, Docx, Odt, Epub, Html, Markdown, Latex, Text };

struct TextRun {
    TextRun() = default;
    TextRun(QString t, bool b = false, bool i = false, bool u = false, bool s = false)
        : text(std::move(t)), bold(b), italic(i), underline(u), strike(s) {}
    QString text; // a line break inside the paragraph is QChar::LineSeparator
    bool bold = false, italic = false, underline = false, strike = false;
    QColor colour;     // invalid: the default
    QColor background; // invalid: none
};

struct Paragraph {
    enum class Kind { Body, Title, Byline, Contact, PartHeading, ChapterHeading, SceneBreak };
    Kind kind = Kind::Body;
    Qt::Alignment align = Qt::AlignLeft; // AlignLeft, AlignHCenter, AlignRight or AlignJustify
    double leftIndent = 0, rightIndent = 0, firstLineIndent = 0; // points
    enum class List { None, Bullet, Numbered };
    List list = List::None;
    int listId = 0;     // paragraphs of one list share it (numbering restarts per list)
    int listNumber = 0; // 1-based position in its list
    QList<TextRun> runs;
    // The first paragraph of a Part or Chapter: a new page, or a new file of an e-book.
    bool startsSection = false;
    QString sectionTitle; // the node's title, for tables of contents
    // For a scene break: the separator as the user typed it (it may be markup of the format).
    QString raw;
    // Markdown only: the whole scene as QTextDocument writes it (never empty); no runs then.
    QString markdown;

    QString plainText() const;
    // The title, the byline and the contact lines.
    bool onTitlePage() const { return kind == Kind::Title || kind == Kind::Byline || kind == Kind::Contact; }
};

struct Manuscript {
    QString title, author, email, website, language = QStringLiteral("en");
    QList<Paragraph> paragraphs;
    // Scenes whose text could not be read completely, by title: what was recovered is exported.
    QStringList damagedScenes;
    qint64 words = 0; // of the scene text
};

struct ExportScope {
    enum class Kind { Project, Part, Chapter, Scene };
    Kind kind = Kind::Project;
    qint32 nodeId = 0; // the chosen node; unused for the whole project
};

// The tree level of a scope's node: 0 for a Part, 1 for a Chapter, 2 for a Scene (-1 for the
// whole project, which has no node).
constexpr int TreeLevel(ExportScope::Kind kind) {
    return int(kind) - 1;
}

// Builds the manuscript of the scope from the tree's nodes (in display order) and the records.
// Parts and Chapters whose export flag is off are left out, as are unused and Data scenes; the
// chosen node itself is always exported (choosing it is asking for it). Headings appear as the format's
// options say and only where the node's "Use Title" is on; the scene separator of the format
// goes between the scenes of a Chapter. Throws ProjectError when the scope's node is not in the
// tree or the records cannot be read.
// progress, when given, hears after each scene how many of the scope's scenes are done.
using ExportProgress = std::function<void(int done, int total)>;
Manuscript BuildManuscript(const ProjectDocument& doc, const QList<TreeNodeRecord>& nodes,
                           const ExportScope& scope, ExportFormat format, const ExportOptions& options,
                           const ExportProgress& progress = {});

// The scene separator and heading options that apply to a format.
QString SeparatorFor(ExportFormat format, const ExportOptions& options);

} // namespace tamsel
