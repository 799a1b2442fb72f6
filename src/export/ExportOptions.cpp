/*
 * Stores the export options in the Export section of the settings file and reads them back, driven
 * by tables that pair each key with a pointer to the member it fills. Yes/no options and style
 * texts map one key to one member, while each heading option set spreads over four keys formed as
 * prefix plus flag name, such as RtfPartBold. Texts pass through escapeLine on the way out and
 * unescapeLine on the way in, so multi-line CSS fits in a one-line setting. fromIni starts from a
 * default ExportOptions, so any key it does not find leaves that default in place.
 */
#include "export/ExportOptions.h"

#include "platform/IniFile.h"

namespace tamsel {

namespace {

const QString kSection = QStringLiteral("Export");

// A settings value is one line: tabs, line ends and backslashes of the style texts are escaped.
QString escapeLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    // A backslash becomes two backslashes so that unescapeLine can tell it apart from the tab and
    // newline escapes. Carriage returns are dropped, so a CRLF line end comes back as a bare
    // newline.
    for (QChar c : text) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\t')
            out += QLatin1String("\\t");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c != u'\r')
            out += c;
    }
    return out;
}

QString unescapeLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing after it to escape and is kept as it is.
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        // Only t and n have a meaning after a backslash; any other character, including a second
        // backslash, is kept on its own, so an escaped double backslash comes back as one.
        out += next == u't' ? QChar(u'\t') : next == u'n' ? QChar(u'\n') : next;
    }
    return out;
}

// Each key table entry pairs a settings key with a pointer to the ExportOptions member it reads
// and writes, so fromIni and toIni walk the same list and cannot disagree on names.
struct BoolKey {
    const char* key;
    bool ExportOptions::*field;
};
struct TextKey {
    const char* key;
    QString ExportOptions::*field;
};
struct HeadingKey {
    const char* prefix;
    HeadingOptions ExportOptions::*field;
};

constexpr BoolKey kBools[] = {{"Overwrite", &ExportOptions::overwrite},
                              {"LatexSingleQuotes", &ExportOptions::latexSingleQuotes},
                              {"LatexNoPartHeaders", &ExportOptions::latexNoPartHeaders},
                              {"LatexNoChapterHeaders", &ExportOptions::latexNoChapterHeaders},
                              {"EpubPartHeadings", &ExportOptions::epubPartHeadings},
                              {"EpubChapterHeadings", &ExportOptions::epubChapterHeadings},
                              {"ManuscriptFormat", &ExportOptions::manuscriptFormat}};
constexpr TextKey kTexts[] = {{"RtfSeparator", &ExportOptions::rtfSeparator},
                              {"HtmlSeparator", &ExportOptions::htmlSeparator},
                              {"HtmlStyleLink", &ExportOptions::htmlStyleLink},
                              {"LatexSeparator", &ExportOptions::latexSeparator},
                              {"LatexHeaderFile", &ExportOptions::latexHeaderFile},
                              {"EpubSeparator", &ExportOptions::epubSeparator},
                              {"EpubParagraphStyle", &ExportOptions::epubParagraphStyle},
                              {"EpubChapterStyle", &ExportOptions::epubChapterStyle},
                              {"ManuscriptFont", &ExportOptions::manuscriptFont}};
constexpr HeadingKey kHeadings[] = {{"RtfPart", &ExportOptions::rtfPart},
                                    {"RtfChapter", &ExportOptions::rtfChapter},
                                    {"HtmlPart", &ExportOptions::htmlPart},
                                    {"HtmlChapter", &ExportOptions::htmlChapter}};
// These two arrays are matched by index and both loops count to 4, so a new heading flag must be
// added to both at the same position.
constexpr const char* kHeadingFlags[] = {"Include", "Bold", "Italic", "Underline"};
constexpr bool HeadingOptions::*kHeadingFields[] = {&HeadingOptions::include, &HeadingOptions::bold,
                                                    &HeadingOptions::italic, &HeadingOptions::underline};

} // namespace

QString ExportOptions::defaultEpubParagraphStyle() {
    return QStringLiteral("\tp\n\t{\n\t\ttext-indent: 0.2em;\n\t}");
}

QString ExportOptions::defaultEpubChapterStyle() {
    return QStringLiteral("\tp.chapter\n\t{\n\t\ttext-indent: 0.2em;\n\t\tpage-break-before: always;\n"
                          "\t\tfont-weight: bold;\n\t\tmargin-top:2em;\n\t\tmargin-bottom:2em;\n\t}");
}

ExportOptions ExportOptions::fromIni(const IniFile& ini) {
    ExportOptions o;
    for (const BoolKey& k : kBools)
        o.*k.field = ini.readBool(kSection, QLatin1String(k.key), o.*k.field);
    for (const TextKey& k : kTexts)
        if (ini.valueExists(kSection, QLatin1String(k.key)))
            o.*k.field = unescapeLine(ini.readString(kSection, QLatin1String(k.key)));
    for (const HeadingKey& k : kHeadings)
        for (int i = 0; i < 4; ++i) {
            // A reference into the heading member, so reading the flag and storing the result use
            // the same field.
            bool& flag = (o.*k.field).*kHeadingFields[i];
            flag = ini.readBool(kSection, QLatin1String(k.prefix) + QLatin1String(kHeadingFlags[i]), flag);
        }
    return o;
}

void ExportOptions::toIni(IniFile& ini) const {
    // Every key is written, defaults included, so the file always holds the full set.
    for (const BoolKey& k : kBools)
        ini.writeBool(kSection, QLatin1String(k.key), this->*k.field);
    for (const TextKey& k : kTexts)
        ini.writeString(kSection, QLatin1String(k.key), escapeLine(this->*k.field));
    for (const HeadingKey& k : kHeadings)
        for (int i = 0; i < 4; ++i)
            ini.writeBool(kSection, QLatin1String(k.prefix) + QLatin1String(kHeadingFlags[i]),
                          (this->*k.field).*kHeadingFields[i]);
}

} // namespace tamsel
