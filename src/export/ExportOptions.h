#pragma once

// What an export uses besides the project: the option pages of the properties page (one per
// output family) and the export dialog's own choices. They live in the settings file, never in
// the project, so they survive a restart and are the same for every project.

#include <QString>

namespace tamsel {

class IniFile;

struct HeadingOptions {
    bool include = false, bold = false, italic = false, underline = false;
    bool operator==(const HeadingOptions&) const = default;
};

struct ExportOptions {
    bool overwrite = true;

    // The RTF page also serves the other word-processor and text outputs (DOCX, ODT, Markdown,
    // plain text).
    QString rtfSeparator;
    HeadingOptions rtfPart, rtfChapter;

    QString htmlSeparator; // may be HTML
    HeadingOptions htmlPart, htmlChapter;
    QString htmlStyleLink; // written into <head> as given

    QString latexSeparator;  // may be LaTeX
    QString latexHeaderFile; // a text file whose content is the preamble, or empty
    bool latexSingleQuotes = false, latexNoPartHeaders = false, latexNoChapterHeaders = false;

    QString epubSeparator;
    QString epubParagraphStyle = defaultEpubParagraphStyle();
    QString epubChapterStyle = defaultEpubChapterStyle();
    bool epubPartHeadings = false, epubChapterHeadings = false;

    // The export dialog's choices for DOCX.
    bool manuscriptFormat = false;
    QString manuscriptFont = QStringLiteral("Times New Roman");

    static QString defaultEpubParagraphStyle();
    static QString defaultEpubChapterStyle();

    // Section "Export" of the settings file; missing keys keep the defaults above.
    static ExportOptions fromIni(const IniFile& ini);
    void toIni(IniFile& ini) const;
    bool operator==(const ExportOptions&) const = default;
};

} // namespace tamsel
