/*
 * Turns a boilerplate's source into the text the editor loads, in three passes: project
 * placeholders expanded, the \highlight0 to \highlight2 control words removed, then prompt markers
 * answered. For RTF source each inserted value, placeholder or answer, first goes through
 * EscapeForRtf so it lands as literal text; plain text takes the values as they are.
 * ProcessBoilerplateFile picks the decoding from the bytes and encodes the result back the same
 * way.
 */
#include "templates/Boilerplates.h"

#include "richtext/RtfReader.h"

namespace tamsel {

QString EscapeForRtf(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const char16_t u = c.unicode();
        // Backslash and braces are RTF syntax, so each gets a backslash before it: "{a}" becomes
        // "\{a\}".
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == u'\r') {
            // A CR LF pair counts as one break: "a\r\nb" gives "a\line b", and a lone CR gives the
            // same.
            if (i + 1 < value.size() && value[i + 1] == QLatin1Char('\n')) ++i;
            out += QStringLiteral("\\line ");
        } else if (u == u'\n') {
            out += QStringLiteral("\\line ");
        } else if (u < 0x80) {
            out += c;
        } else {
            // \uN takes a signed 16-bit number; the "?" is what readers without Unicode show.
            out += QStringLiteral("\\u") + QString::number(qint16(u)) + QLatin1Char('?');
        }
    }
    return out;
}

namespace {
bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

QString RemoveFirstHighlights(const QString& rtf) {
    QString out;
    out.reserve(rtf.size());
    // True while the output ends with a control word whose delimiter was dropped: text that
    // follows must be set apart by a space, or it would become part of that word.
    bool openWord = false;
    qsizetype i = 0;
    const qsizetype n = rtf.size();
    while (i < n) {
        if (rtf[i] != QLatin1Char('\\')) {
            out += rtf[i++];
            openWord = false;
            continue;
        }
        if (i + 1 >= n || !isAsciiLetter(rtf[i + 1])) {
            // A control symbol (\\, \{, \', \* …): two characters, never a word.
            out += rtf.mid(i, 2);
            i += 2;
            openWord = false;
            continue;
        }
        // Parsed as RTF reads it: letters for the name, an optional minus, then digits.
        // "\highlight12 x" gives name "highlight", param "12" and a space delimiter, so it is
        // kept.
        qsizetype end = i + 1;
        while (end < n && isAsciiLetter(rtf[end]))
            ++end;
        const QString name = rtf.mid(i + 1, end - i - 1);
        qsizetype paramStart = end;
        if (end < n && rtf[end] == QLatin1Char('-')) ++end;
        while (end < n && isDigit(rtf[end]))
            ++end;
        const QString param = rtf.mid(paramStart, end - paramStart);
        const bool spaceDelimiter = end < n && rtf[end] == QLatin1Char(' ');
        const bool drop =
            name.compare(QLatin1String("highlight"), Qt::CaseInsensitive) == 0 &&
            (param == QLatin1String("0") || param == QLatin1String("1") || param == QLatin1String("2"));
        if (!drop) {
            out += rtf.mid(i, end - i);
            i = end;
            if (spaceDelimiter) {
                out += QLatin1Char(' ');
                ++i;
                openWord = false;
            } else {
                openWord = true;
            }
            continue;
        }
        i = spaceDelimiter ? end + 1 : end;
        // A space goes back when the kept word before is still open and what follows would join
        // it, or when the dropped word's own space stood before the text:
        // "\b\highlight1\highlight2 x" becomes "\b x", while "\b\highlight1\i" becomes "\b\i".
        if (openWord && i < n &&
            (spaceDelimiter || isAsciiLetter(rtf[i]) || isDigit(rtf[i]) || rtf[i] == QLatin1Char('-'))) {
            out += QLatin1Char(' ');
            openWord = false;
        }
    }
    return out;
}

namespace {
ProjectPlaceholderValues escaped(ProjectPlaceholderValues v) {
    for (QString* s : {&v.xtraTemplatesFolder, &v.boilerFolder, &v.projectFileName, &v.title, &v.author,
                       &v.email, &v.website, &v.distribution, &v.warnings})
        *s = EscapeForRtf(*s);
    return v;
}
} // namespace

QString ProcessBoilerplateText(const QString& text, const ProjectPlaceholderValues& values,
                               const PromptAsker& ask) {
    if (!RtfReader::isRtf(text.toLatin1())) {
        const QString expanded = ExpandProjectPlaceholders(text, values);
        return AskPromptMarkers(RemoveFirstHighlights(expanded), ask);
    }
    // Escaping doubles backslashes, so a value holding "\highlight1" reaches RemoveFirstHighlights
    // as the control symbol "\\" plus letters and survives as text.
    const QString expanded = ExpandProjectPlaceholders(text, escaped(values));
    return AskPromptMarkers(RemoveFirstHighlights(expanded),
                            [&ask](const QString& prompt) -> std::optional<QString> {
                                const std::optional<QString> answer = ask(prompt);
                                if (!answer) return std::nullopt;
                                return EscapeForRtf(*answer);
                            });
}

QByteArray ProcessBoilerplateFile(const QByteArray& bytes, const ProjectPlaceholderValues& values,
                                  const PromptAsker& ask) {
    // RTF source is 7-bit (other characters are escapes), so Latin-1 keeps every byte as it was;
    // a plain-text boilerplate is UTF-8.
    if (RtfReader::isRtf(bytes))
        return ProcessBoilerplateText(QString::fromLatin1(bytes), values, ask).toLatin1();
    return ProcessBoilerplateText(QString::fromUtf8(bytes), values, ask).toUtf8();
}

} // namespace tamsel
