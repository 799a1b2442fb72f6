#pragma once

// One writer per output format, each from the built manuscript to the file's bytes. Writers do
// no file input or output of their own (the LaTeX header file excepted, read by the caller).

#include "export/Manuscript.h"

#include <QByteArray>
#include <QDateTime>

class QTextDocument;

namespace tamsel {

QByteArray WritePlainText(const Manuscript& m);
QByteArray WriteMarkdown(const Manuscript& m);
QByteArray WriteHtml(const Manuscript& m, const ExportOptions& o);
// preamble: what goes before \begin{document}; empty for our own.
QByteArray WriteLatex(const Manuscript& m, const ExportOptions& o, const QString& preamble);
// The manuscript as one rich-text document, for the RTF and ODT writers.
void FillTextDocument(const Manuscript& m, QTextDocument& doc);
QByteArray WriteRtf(const Manuscript& m);
QByteArray WriteOdt(const Manuscript& m);
// now: the documents' creation time (core properties, package modification date).
QByteArray WriteDocx(const Manuscript& m, const ExportOptions& o, const QDateTime& now);
QByteArray WriteEpub(const Manuscript& m, const ExportOptions& o, const QDateTime& now);

// HTML of paragraphs [from, to): block elements with inline formatting; xhtml writes XML
// (self-closed empty elements). The e-book flavour marks headings with the classes its style
// sheet names. Shared by the HTML and EPUB writers.
struct HtmlFlavour {
    bool xhtml = false;
    bool ebook = false;
};
QString HtmlBlocks(const QList<Paragraph>& paragraphs, qsizetype from, qsizetype to,
                   const HtmlFlavour& flavour);
// A separator that may be HTML, as well-formed XHTML: void elements closed, presentational
// attributes of <hr> moved into a style; text that is not markup, or markup that is not
// well-formed, is escaped.
QString SeparatorAsXhtml(const QString& separator);

// Text as XML character data: escaped, and without the control characters XML forbids.
QString XmlText(const QString& text);

// A package's time stamp: UTC to the second, "2026-01-15T09:30:00Z".
QString W3cTime(const QDateTime& time);

// "About 1,200 words", rounded to the nearest hundred as manuscripts give it.
QString ApproximateWords(qint64 words);

} // namespace tamsel
