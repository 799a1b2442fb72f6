#pragma once

// The writing half of the RTF reader: takes text runs and paragraph ends with the RTF
// properties in force and builds them into a QTextDocument through a QTextCursor, decoding
// bytes in their code page, batching runs of equal formatting and forming lists.

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <vector>

class QTextList;

namespace tamsel::rtf {

struct CharProps {
    int font = -1;
    int fs = 24; // half-points
    int fg = -1; // colour table index; -1 automatic
    int bg = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool operator==(const CharProps&) const = default;
};

struct ParaProps {
    int align = 0;                                      // 0 left, 1 centre, 2 right, 3 justified
    int fi = 0, li = 0, ri = 0, sb = 0, sa = 0, sl = 0; // twips
    bool slMult = false;
    bool pageBefore = false; // \pagebb: the paragraph starts a new page
    int heading = 0;         // \outlinelevel + 1: a word processor's heading; 0 body text
    int list = 0;            // QTextListFormat::Style from \pn; 0 none
    int ls = 0;              // \ls number, resolved through the list tables at the paragraph's end
    int ilvl = 0;
};

class DocumentBuilder {
  public:
    // `wholeDocument`: the cursor stands in an empty document that the reader fills; else
    // the text is inserted into existing text.
    DocumentBuilder(QTextCursor& cursor, bool wholeDocument);

    // The tables the formats refer to, filled as the reader meets them.
    QHash<int, QString> fontNames;
    std::vector<QColor> colors;

    // Bytes of text in `codePage`; consecutive bytes are decoded together.
    void appendBytes(const CharProps& props, int codePage, QByteArrayView bytes);
    void appendChar(const CharProps& props, char16_t c);
    // Ends the paragraph with `para` and the list style it resolved to (0 none); `mark` is
    // the formatting of the paragraph mark.
    void endParagraph(const ParaProps& para, int listStyle, const CharProps& mark);
    // At the end of the data: the text after the last paragraph end.
    void finish(const ParaProps& para, int listStyle);

  private:
    void flushBytes();
    void flushRun();
    void insertPendingBlock(const CharProps& mark);
    void applyParagraph(const ParaProps& para, int listStyle);
    const QTextCharFormat& charFormat(const CharProps& p);
    static QTextBlockFormat blockFormat(const ParaProps& p);

    QTextCursor& m_cursor;
    const bool m_whole;
    QTextBlockFormat m_tailBlockFormat;
    // Pending text: decoded characters, then bytes still to decode in m_bytesCp.
    QString m_run;
    CharProps m_runProps;
    QByteArray m_bytes;
    int m_bytesCp = 1252;
    bool m_pendingBlock = false;
    CharProps m_pendingMark;
    CharProps m_fmtProps;
    QTextCharFormat m_fmt;
    bool m_fmtValid = false;
    QList<QTextList*> m_levelLists; // lists open in the current run of list paragraphs, by level
};

} // namespace tamsel::rtf
