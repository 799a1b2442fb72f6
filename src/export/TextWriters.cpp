// The text-shaped outputs: plain text, Markdown, HTML and LaTeX.

#include "core/TextUtils.h"
#include "export/Writers.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace tamsel {

namespace {

// Plain-text form of list markup: a bullet for bullet lists, the 1-based listNumber for numbered
// lists (the third item gives "3. "), and nothing otherwise.
QString listPrefix(const Paragraph& p) {
    switch (p.list) {
    case Paragraph::List::Bullet:
        return QStringLiteral("\u2022 ");
    case Paragraph::List::Numbered:
        return QString::number(p.listNumber) + QStringLiteral(". ");
    default:
        return {};
    }
}

bool isHeading(const Paragraph& p) {
    return p.kind == Paragraph::Kind::PartHeading || p.kind == Paragraph::Kind::ChapterHeading;
}

QString pt(double value) {
    return QString::number(value, 'f', 1) + QStringLiteral("pt");
}

} // namespace

// Works one UTF-16 unit at a time. It drops C0 controls other than tab, newline and carriage
// return, and also U+FFFE and U+FFFF, since XML 1.0 forbids them. It escapes &, <, > and the
// double quote, so the result also fits a double-quoted attribute.
QString XmlText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') continue;
        if (u == 0xFFFE || u == 0xFFFF) continue;
        switch (u) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Converting to UTC first is what makes the literal Z true: 10:30 local time at UTC+1 is written
// as 09:30:00Z.
QString W3cTime(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

QString ApproximateWords(qint64 words) {
    // Counts under 100 are given exactly. Above that, adding 50 before the integer division rounds
    // half up: 1,249 gives 1299/100*100 = 1,200, and 1,250 gives 1,300.
    const qint64 rounded = words < 100 ? words : (words + 50) / 100 * 100;
    return QStringLiteral("About %1 words").arg(GroupThousands(rounded));
}

// Each paragraph becomes one line. inTitlePage remembers whether the previous paragraph was on the
// title page, so the first paragraph after the title page gets a blank line before it.
QByteArray WritePlainText(const Manuscript& m) {
    QString out;
    bool inTitlePage = false;
    for (const Paragraph& p : m.paragraphs) {
        const bool titlePage = p.onTitlePage();
        const bool heading = isHeading(p);
        // Headings and the end of the title page stand apart by a blank line.
        if (((inTitlePage && !titlePage) || heading) && !out.isEmpty() &&
            !out.endsWith(QLatin1String("\n\n")))
            out += u'\n';
        inTitlePage = titlePage;
        QString text = p.plainText();
        text.replace(QChar::LineSeparator, u'\n');
        out += listPrefix(p) + text + u'\n';
        // This newline and the one added before the heading frame it with blank lines. The
        // endsWith check keeps two headings in a row from getting two blank lines between them.
        if (heading) out += u'\n';
    }
    return out.toUtf8();
}

// Builds one block per paragraph. Only the first run's italic and bold are used, and they apply to
// the whole paragraph, so bold italic gives ***text***. A paragraph carrying markdown is a whole
// scene already rendered, so it is taken verbatim.
QByteArray WriteMarkdown(const Manuscript& m) {
    // Matches one character Markdown may read as syntax, captured as group 1 for the replacement.
    static const QRegularExpression special(QStringLiteral(R"(([\\`*_{}\[\]<>#+!|~-]))"));
    auto escaped = [](QString text) { return text.replace(special, QStringLiteral("\\\\1")); };
    QStringList blocks;
    for (const Paragraph& p : m.paragraphs) {
        if (!p.markdown.isEmpty()) {
            blocks.append(p.markdown);
            continue;
        }
        QString text = escaped(p.plainText());
        // value(0) gives an unformatted default run when there are no runs, so an empty paragraph
        // needs no special case.
        const TextRun style = p.runs.value(0);
        if (style.italic && !text.isEmpty()) text = u'*' + text + u'*';
        if (style.bold && !text.isEmpty()) text = QStringLiteral("**") + text + QStringLiteral("**");
        switch (p.kind) {
        case Paragraph::Kind::Title:
        case Paragraph::Kind::PartHeading:
            blocks.append(QStringLiteral("# ") + text);
            break;
        case Paragraph::Kind::ChapterHeading:
            blocks.append(QStringLiteral("## ") + text);
            break;
        // A separator that is empty or only white space adds no block, so the scenes meet with one
        // blank line between them.
        case Paragraph::Kind::SceneBreak:
            // Separators such as "* * *" are thematic breaks in Markdown, so they stay as typed.
            if (!p.raw.trimmed().isEmpty()) blocks.append(p.raw.trimmed());
            break;
        default:
            blocks.append(text);
        }
    }
    return (blocks.join(QLatin1String("\n\n")) + u'\n').toUtf8();
}

// --- HTML ---

namespace {

// XmlText runs first, so the br tags added afterwards are not escaped. A no-break space becomes a
// numeric reference, which is valid in both HTML and XML.
QString escapeHtml(const QString& text, bool xhtml) {
    QString out = XmlText(text);
    out.replace(QChar::LineSeparator, xhtml ? QStringLiteral("<br/>") : QStringLiteral("<br>"));
    out.replace(QChar::Nbsp, QStringLiteral("&#160;"));
    return out;
}

// Each run is escaped and then wrapped from the inside out: strong, em, u, s, and last a span when
// the colour or background is valid. A bold red run gives <span
// style="color:#ff0000"><strong>text</strong></span>.
QString runsHtml(const Paragraph& p, bool xhtml) {
    QString out;
    for (const TextRun& r : p.runs) {
        QString html = escapeHtml(r.text, xhtml);
        if (r.bold) html = QStringLiteral("<strong>") + html + QStringLiteral("</strong>");
        if (r.italic) html = QStringLiteral("<em>") + html + QStringLiteral("</em>");
        if (r.underline) html = QStringLiteral("<u>") + html + QStringLiteral("</u>");
        if (r.strike) html = QStringLiteral("<s>") + html + QStringLiteral("</s>");
        QStringList style;
        if (r.colour.isValid()) style << QStringLiteral("color:") + r.colour.name();
        if (r.background.isValid()) style << QStringLiteral("background-color:") + r.background.name();
        if (!style.isEmpty())
            html = QStringLiteral("<span style=\"%1\">").arg(style.join(u';')) + html +
                   QStringLiteral("</span>");
        out += html;
    }
    return out;
}

// Returns the attribute with its leading space, or nothing, so it can go straight after the tag
// name. AlignLeft needs no rule. Indents within 0.05pt of zero count as none, and the first-line
// indent is checked by magnitude because a hanging indent is negative.
QString blockStyle(const Paragraph& p) {
    QStringList style;
    if (p.align == Qt::AlignHCenter)
        style << QStringLiteral("text-align:center");
    else if (p.align == Qt::AlignRight)
        style << QStringLiteral("text-align:right");
    else if (p.align == Qt::AlignJustify)
        style << QStringLiteral("text-align:justify");
    if (p.leftIndent > 0.05) style << QStringLiteral("margin-left:") + pt(p.leftIndent);
    if (p.rightIndent > 0.05) style << QStringLiteral("margin-right:") + pt(p.rightIndent);
    if (qAbs(p.firstLineIndent) > 0.05) style << QStringLiteral("text-indent:") + pt(p.firstLineIndent);
    return style.isEmpty() ? QString() : QStringLiteral(" style=\"%1\"").arg(style.join(u';'));
}

} // namespace

// Plain text becomes an escaped paragraph, and an empty separator becomes a no-break space so the
// line keeps its height. Markup is rewritten as XML and kept in a div if it is well-formed;
// otherwise it falls back to the escaped text.
QString SeparatorAsXhtml(const QString& separator) {
    const QString trimmed = separator.trimmed();
    const QString asText = QStringLiteral("<p class=\"scenebreak\">%1</p>")
                               .arg(trimmed.isEmpty() ? QStringLiteral("&#160;") : trimmed.toHtmlEscaped());
    if (!trimmed.contains(u'<')) return asText;
    QString xml = trimmed;
    static const QRegularExpression voids(QStringLiteral(R"(<(hr|br)\b([^>]*?)\s*/?>)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Self-closes br and hr, swallowing trailing white space and any existing slash: both <hr
    // width="50%"> and <hr width="50%" /> become <hr width="50%"/>.
    xml.replace(voids, QStringLiteral("<\\1\\2/>"));
    // XHTML has no presentational width on <hr>: it becomes a style.
    static const QRegularExpression width(
        QStringLiteral(R"re(<hr([^>]*?)\swidth\s*=\s*"([^"]*)"([^>]*)/>)re"),
        QRegularExpression::CaseInsensitiveOption);
    // Runs after the void rewrite because it needs the closing />. <hr width="50%"/> becomes <hr
    // style="width:50%;margin-left:auto;margin-right:auto"/>, and the auto margins keep the rule
    // centred.
    xml.replace(width, QStringLiteral("<hr\\1 style=\"width:\\2;margin-left:auto;margin-right:auto\"\\3/>"));
    // The div gives the reader a single root, so text around a tag or several elements can still
    // be checked. Reading to the end is what surfaces any error.
    QXmlStreamReader check(QStringLiteral("<div>") + xml + QStringLiteral("</div>"));
    while (!check.atEnd())
        check.readNext();
    if (check.hasError()) return asText;
    return QStringLiteral("<div class=\"scenebreak\">") + xml + QStringLiteral("</div>");
}

// openList holds the listId of the open ul or ol, or 0 when none is open. A paragraph outside any
// list, or in another list, closes it first. The next list item then opens a list whose type comes
// from that item. Kinds other than Body skip list handling by means of continue.
QString HtmlBlocks(const QList<Paragraph>& ps, qsizetype from, qsizetype to, const HtmlFlavour& f) {
    QString out;
    int openList = 0;
    bool numbered = false;
    auto closeList = [&] {
        if (openList) out += numbered ? QStringLiteral("</ol>\n") : QStringLiteral("</ul>\n");
        openList = 0;
    };
    for (qsizetype i = from; i < to; ++i) {
        const Paragraph& p = ps[i];
        if (p.list == Paragraph::List::None || p.listId != openList) closeList();
        const QString content = runsHtml(p, f.xhtml);
        switch (p.kind) {
        case Paragraph::Kind::Title:
            out += QStringLiteral("<h1 class=\"title\">%1</h1>\n").arg(content);
            continue;
        case Paragraph::Kind::Byline:
            out += QStringLiteral("<p class=\"author\">%1</p>\n").arg(content);
            continue;
        case Paragraph::Kind::Contact:
            out += QStringLiteral("<p class=\"contact\">%1</p>\n").arg(content);
            continue;
        case Paragraph::Kind::PartHeading:
            // The e-book flavour writes headings as classed paragraphs instead of h2 and h3.
            out += f.ebook ? QStringLiteral("<p class=\"part\">%1</p>\n").arg(content)
                           : QStringLiteral("<h2 class=\"part\">%1</h2>\n").arg(content);
            continue;
        case Paragraph::Kind::ChapterHeading:
            out += f.ebook ? QStringLiteral("<p class=\"chapter\">%1</p>\n").arg(content)
                           : QStringLiteral("<h3 class=\"chapter\">%1</h3>\n").arg(content);
            continue;
        case Paragraph::Kind::SceneBreak:
            if (f.xhtml)
                out += SeparatorAsXhtml(p.raw) + u'\n';
            else if (p.raw.trimmed().isEmpty())
                out += QStringLiteral("<p class=\"scenebreak\">&#160;</p>\n");
            else
                out += QStringLiteral("<div class=\"scenebreak\">%1</div>\n").arg(p.raw);
            continue;
        case Paragraph::Kind::Body:
            break;
        }
        // An empty body paragraph gets a no-break space so the browser gives it a line's height
        // instead of collapsing it.
        const QString text = content.isEmpty() ? QStringLiteral("&#160;") : content;
        if (p.list != Paragraph::List::None) {
            if (!openList) {
                numbered = p.list == Paragraph::List::Numbered;
                out += numbered ? QStringLiteral("<ol>\n") : QStringLiteral("<ul>\n");
                openList = p.listId;
            }
            out += QStringLiteral("<li%1>%2</li>\n").arg(blockStyle(p), text);
        } else {
            out += QStringLiteral("<p%1>%2</p>\n").arg(blockStyle(p), text);
        }
    }
    closeList();
    return out;
}

// The language and title are escaped into the head. A style link from the options goes in
// verbatim, before the built-in rule that centres the title page, headings and scene breaks.
QByteArray WriteHtml(const Manuscript& m, const ExportOptions& o) {
    QString out = QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                                 "<title>%2</title>\n")
                      .arg(m.language.toHtmlEscaped(), m.title.toHtmlEscaped());
    if (!o.htmlStyleLink.trimmed().isEmpty()) out += o.htmlStyleLink + u'\n';
    out += QStringLiteral(
        "<style>\n.title, .author, .contact, .part, .chapter, .scenebreak { text-align: center; }\n"
        "</style>\n</head>\n<body>\n");
    out += HtmlBlocks(m.paragraphs, 0, m.paragraphs.size(), {false, false});
    out += QStringLiteral("</body>\n</html>\n");
    return out.toUtf8();
}

// --- LaTeX ---

namespace {

QString escapeLatex(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\textbackslash{}");
            break;
        case '{':
            out += QLatin1String("\\{");
            break;
        case '}':
            out += QLatin1String("\\}");
            break;
        case '$':
            out += QLatin1String("\\$");
            break;
        case '&':
            out += QLatin1String("\\&");
            break;
        case '#':
            out += QLatin1String("\\#");
            break;
        case '%':
            out += QLatin1String("\\%");
            break;
        case '_':
            out += QLatin1String("\\_");
            break;
        case '^':
            out += QLatin1String("\\textasciicircum{}");
            break;
        case '~':
            out += QLatin1String("\\textasciitilde{}");
            break;
        case 0x2028:
            out += QLatin1String("\\\\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// singleQuotes turns each double quote into an apostrophe before escaping. Wrapping goes bold,
// emph, uline, sout, then textcolor, with the name's # dropped and the rest upper-cased: #1a2b3c
// gives 1A2B3C.
QString runsLatex(const Paragraph& p, bool singleQuotes) {
    QString out;
    for (const TextRun& r : p.runs) {
        QString text = r.text;
        if (singleQuotes) text.replace(u'"', u'\'');
        QString tex = escapeLatex(text);
        if (r.bold) tex = QStringLiteral("\\textbf{%1}").arg(tex);
        if (r.italic) tex = QStringLiteral("\\emph{%1}").arg(tex);
        if (r.underline) tex = QStringLiteral("\\uline{%1}").arg(tex);
        if (r.strike) tex = QStringLiteral("\\sout{%1}").arg(tex);
        if (r.colour.isValid())
            tex = QStringLiteral("\\textcolor[HTML]{%1}{%2}").arg(r.colour.name().mid(1).toUpper(), tex);
        out += tex;
    }
    return out;
}

} // namespace

QByteArray WriteLatex(const Manuscript& m, const ExportOptions& o, const QString& preamble) {
    QString out = preamble;
    if (out.isEmpty())
        out = QStringLiteral(
            "\\documentclass[12pt]{book}\n\\usepackage[utf8]{inputenc}\n\\usepackage[T1]{fontenc}\n"
            "\\usepackage[normalem]{ulem}\n\\usepackage{xcolor}\n");
    if (!out.endsWith(u'\n')) out += u'\n';
    out += QStringLiteral("\\begin{document}\n");
    QString listEnv;
    int openList = 0;
    auto closeList = [&] {
        if (openList) out += QStringLiteral("\\end{%1}\n\n").arg(listEnv);
        openList = 0;
    };
    bool titleDone = false;
    for (const Paragraph& p : m.paragraphs) {
        if (p.list == Paragraph::List::None || p.listId != openList) closeList();
        const QString text = runsLatex(p, o.latexSingleQuotes);
        switch (p.kind) {
        case Paragraph::Kind::Title:
        case Paragraph::Kind::Byline:
        case Paragraph::Kind::Contact:
            // All title-page paragraphs collapse into one \maketitle built from the manuscript's
            // own title and author at the first of them. Their runs, contact lines included, are
            // not written.
            if (!titleDone) {
                out += QStringLiteral("\\title{%1}\n\\author{%2}\n\\date{}\n\\maketitle\n\n")
                           .arg(escapeLatex(m.title), escapeLatex(m.author));
                titleDone = true;
            }
            continue;
        case Paragraph::Kind::PartHeading:
            out += QStringLiteral("\\part*{%1}\n\n").arg(text);
            continue;
        case Paragraph::Kind::ChapterHeading:
            out += QStringLiteral("\\chapter*{%1}\n\n").arg(text);
            continue;
        case Paragraph::Kind::SceneBreak:
            // The separator goes in unescaped, so it may be LaTeX itself; a blank one becomes
            // vertical space.
            out += p.raw.trimmed().isEmpty()
                       ? QStringLiteral("\\bigskip\n\n")
                       : QStringLiteral("\\begin{center}\n%1\n\\end{center}\n\n").arg(p.raw);
            continue;
        case Paragraph::Kind::Body:
            break;
        }
        if (p.list != Paragraph::List::None) {
            if (!openList) {
                listEnv = p.list == Paragraph::List::Numbered ? QStringLiteral("enumerate")
                                                              : QStringLiteral("itemize");
                out += QStringLiteral("\\begin{%1}\n").arg(listEnv);
                openList = p.listId;
            }
            out += QStringLiteral("\\item %1\n").arg(text);
        } else if (text.isEmpty()) {
            out += QStringLiteral("\\medskip\n\n");
        } else if (p.align == Qt::AlignHCenter) {
            out += QStringLiteral("\\begin{center}\n%1\n\\end{center}\n\n").arg(text);
        } else if (p.align == Qt::AlignRight) {
            out += QStringLiteral("\\begin{flushright}\n%1\n\\end{flushright}\n\n").arg(text);
        } else {
            out += text + QStringLiteral("\n\n");
        }
    }
    closeList();
    out += QStringLiteral("\\end{document}\n");
    return out.toUtf8();
}

} // namespace tamsel
