/*
 * Imports a manuscript as a new project. ReadManuscript loads RTF, Markdown or plain text into a
 * QTextDocument; SplitManuscript classifies each block as a Part heading, Chapter heading, scene
 * break or text and feeds a ProjectBuilder; ImportProject runs both and writes the file. Chapter
 * nodes are made only when their first scene arrives or the next heading shows they have none.
 */
#include "templates/ProjectImport.h"

#include "core/TextUtils.h"
#include "document/ProjectError.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "templates/ProjectBuilder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace tamsel {

namespace {

const QString& numberPattern() {
    static const QString words = QStringLiteral(
        "one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|"
        "sixteen|seventeen|eighteen|nineteen|twenty|thirty|forty|fifty|sixty|seventy|eighty|"
        "ninety|hundred|first|second|third|fourth|fifth|sixth|seventh|eighth|ninth|tenth|last");
    static const QString pattern =
        QStringLiteral("(?:\\d+|[ivxlcdm]+|(?:%1)(?:[\\s-]+(?:and[\\s-]+)?(?:%1))*)").arg(words);
    return pattern;
}

// After the number: nothing, or a title set apart by a colon, a full stop or a dash.
const QString kTitleTail = QStringLiteral("(?:\\s*[:.\\x{2013}\\x{2014}-]\\s*.*)?");

bool isSceneBreak(const QString& trimmed) {
    // Only these exact forms count: "****" or "- - -" is text.
    return trimmed == QLatin1String("***") || trimmed == QLatin1String("* * *") ||
           trimmed == QLatin1String("#");
}

QByteArray rangeAsRtf(const QTextDocument& source, int from, int to) {
    // The cursor only reads; the selection is copied with its formatting into a fresh document,
    // which RtfWriter turns into the scene's RTF.
    QTextCursor cursor(const_cast<QTextDocument*>(&source));
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    QTextDocument scene;
    QTextCursor target(&scene);
    target.insertFragment(cursor.selection());
    return RtfWriter::write(scene);
}

} // namespace

ManuscriptLine ClassifyManuscriptLine(const QString& line, int headingLevel) {
    static const QRegularExpression part(QStringLiteral("^(?:part|book)\\s+") + numberPattern() + kTitleTail +
                                             QStringLiteral("$"),
                                         QRegularExpression::CaseInsensitiveOption);
    // "Chapter 3: The Storm", "Prologue" and "epilogue – After" match; "Chapter 3 The Storm" does
    // not, having no colon, full stop or dash after the number.
    static const QRegularExpression chapter(QStringLiteral("^(?:(?:chapter)\\s+") + numberPattern() +
                                                QStringLiteral("|prologue|epilogue)") + kTitleTail +
                                                QStringLiteral("$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = line.trimmed();
    if (isSceneBreak(trimmed)) return ManuscriptLine::SceneBreak;
    // A heading block is always a heading: a Part when it matches the Part pattern and otherwise a
    // Chapter whatever it says, so "## The Storm" is a Chapter.
    if (headingLevel > 0) {
        if (trimmed.isEmpty()) return ManuscriptLine::SceneBreak; // "#" alone, read as Markdown
        return part.match(trimmed).hasMatch() ? ManuscriptLine::Part : ManuscriptLine::Chapter;
    }
    // Plain lines need the patterns: "Book Two: Home" is a Part, "Chapter 7" a Chapter.
    if (part.match(trimmed).hasMatch()) return ManuscriptLine::Part;
    if (chapter.match(trimmed).hasMatch()) return ManuscriptLine::Chapter;
    return ManuscriptLine::Text;
}

void ReadManuscript(const QString& path, QTextDocument& document) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ProjectError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ProjectError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QString suffix = QFileInfo(path).suffix().toLower();
    // A word processor's own file (.docx, .odt, .doc) read as text would become a project of
    // binary noise. Text never holds NUL bytes, except UTF-16, which starts with its mark.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (suffix != QLatin1String("rtf") && !utf16 && bytes.contains('\0'))
        throw ProjectError(QStringLiteral("%1 is not a text file. Save it from your word processor as RTF or "
                                          "plain text, then import that file.")
                               .arg(path));
    if (suffix == QLatin1String("rtf")) {
        // A .rtf name whose bytes are not RTF is refused, not read as plain text.
        if (!RtfReader::isRtf(bytes)) throw ProjectError(QStringLiteral("%1 is not an RTF file.").arg(path));
        RtfReader::load(document, bytes);
    } else if (suffix == QLatin1String("md") || suffix == QLatin1String("markdown")) {
        document.setMarkdown(RtfReader::decodePlainText(bytes));
    } else {
        RtfReader::loadPlainText(document, bytes);
    }
}

void SplitManuscript(const QTextDocument& manuscript, const QString& partName, ProjectBuilder& builder) {
    int sceneStart = -1, sceneEnd = -1; // the text of the scene being collected
    int scenesInChapter = 0;
    bool inChapter = false, anyPart = false;
    QString pendingChapter; // a heading whose chapter has no node yet

    auto ensurePart = [&] {
        // The default Part takes the manuscript's name and is made at most once, only when text or
        // a heading needs a home.
        if (!anyPart) builder.addPart(partName);
        anyPart = true;
    };
    auto flushScene = [&] {
        if (sceneStart < 0) return;
        QTextCursor cursor(const_cast<QTextDocument*>(&manuscript));
        cursor.setPosition(sceneStart);
        cursor.setPosition(sceneEnd, QTextCursor::KeepAnchor);
        const QString text = cursor.selection().toPlainText();
        if (!text.trimmed().isEmpty()) {
            ensurePart();
            if (!inChapter) {
                // Text before any chapter heading forms a chapter named "Opening".
                builder.addChapter(pendingChapter.isEmpty() ? QStringLiteral("Opening") : pendingChapter);
                inChapter = true;
                pendingChapter.clear();
            }
            ++scenesInChapter;
            builder.addScene(QStringLiteral("Scene %1").arg(scenesInChapter),
                             rangeAsRtf(manuscript, sceneStart, sceneEnd), CountWords(text));
        }
        sceneStart = sceneEnd = -1;
    };
    auto startChapter = [&](const QString& title) {
        // The collected scene belongs to the chapter that is ending, so it is flushed first.
        flushScene();
        // A chapter heading with no text under it still becomes a chapter.
        if (!pendingChapter.isEmpty()) {
            ensurePart();
            builder.addChapter(pendingChapter);
        }
        // The new chapter stays pending until its first scene or the next heading.
        pendingChapter = title;
        inChapter = false;
        scenesInChapter = 0;
    };

    for (QTextBlock block = manuscript.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const bool rule = format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        const ManuscriptLine kind =
            rule ? ManuscriptLine::SceneBreak : ClassifyManuscriptLine(block.text(), format.headingLevel());
        switch (kind) {
        case ManuscriptLine::SceneBreak:
            flushScene();
            break;
        case ManuscriptLine::Part:
            // Closing the current chapter first keeps a heading-only chapter in the Part it was
            // under; text after the new Part heading and before any chapter goes into "Opening".
            startChapter({});
            builder.addPart(block.text().trimmed());
            anyPart = true;
            break;
        case ManuscriptLine::Chapter:
            startChapter(block.text().trimmed());
            break;
        case ManuscriptLine::Text:
            // Blank lines around headings and breaks separate; inside a scene they stay.
            if (block.text().trimmed().isEmpty()) break;
            if (sceneStart < 0) sceneStart = block.position();
            // Minus one leaves out the block separator; blank blocks between text blocks stay
            // inside the range. "Chapter 1", "Hello", "***", "World" gives one chapter holding
            // "Scene 1" and "Scene 2".
            sceneEnd = block.position() + block.length() - 1;
            break;
        }
    }
    startChapter({});
}

void ImportProject(const QString& source, const QString& output, const QString& user, const Clock& clock) {
    if (QFileInfo::exists(output))
        throw ProjectError(QStringLiteral("%1 already exists. Choose a new file name.").arg(output));
    QTextDocument manuscript;
    ReadManuscript(source, manuscript);
    ProjectBuilder builder;
    // "My.Novel.rtf" gives "My.Novel", the default Part's name and the project title.
    const QString name = QFileInfo(source).completeBaseName();
    SplitManuscript(manuscript, name, builder);
    // Empty only when the manuscript held no heading and no non-blank text.
    if (builder.nodes().isEmpty())
        throw ProjectError(QStringLiteral("%1 holds no text to import.").arg(source));
    builder.settings().title = name;
    // The log line reads "Created from - [Novel.rtf]".
    builder.writeNew(output, user, clock,
                     QStringLiteral("Created from - [") + QFileInfo(source).fileName() + QLatin1Char(']'));
}

} // namespace tamsel
