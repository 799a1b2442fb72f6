#pragma once

// RichEdit: the rich-text editor behind every long text of the application (scene content,
// notes, plans, the Notes Master, boilerplates). A QTextEdit whose content travels as RTF
// bytes through our own reader and writer (RtfReader, RtfWriter), with:
//
// - the whole content loaded from and saved to a byte stream, as RTF, or as UTF-8 plain text
//   when the plain-text mode is on;
// - the plain text of the content, cheap enough for statistics every second;
// - character attributes of the selection (font name, size in points, text and background
//   colour, bold, italic, underline, strike-out) and paragraph attributes of the selected
//   paragraphs (alignment, bullets, first/left/right indent in points) to read and set;
// - zoom as a ratio;
// - cut, copy and paste from QTextEdit; RTF on the clipboard (from any program) is pasted
//   through our reader, and copying puts our RTF on the clipboard beside HTML and text;
// - the word at a character position;
// - the Insert key toggling overwrite mode;
// - a centred writing column of a chosen width.
//
// Attribute getters describe the first selected character (or, without a selection, the
// format the next typed character gets) and the first selected paragraph. Setters act on
// the whole selection, or on the text typed next when nothing is selected; paragraph
// setters act on every paragraph the selection touches. Each change is one undo step.

#include <QColor>
#include <QTextEdit>
#include <functional>
#include <memory>

class QIODevice;

namespace tamsel {

class RichEdit : public QTextEdit {
    Q_OBJECT
  public:
    enum class Alignment { Left, Center, Right, Justify };

    struct WordRange {
        int start = 0;  // character position in the document
        int length = 0; // 0 when there is no word at the position
    };

    explicit RichEdit(QWidget* parent = nullptr);
    ~RichEdit() override;

    // The clipboard formats pasted through our RTF reader.
    static const QStringList& rtfMimeTypes();

    // ---- Content as a byte stream ----

    // Replaces the whole content. RTF mode: RTF bytes, or bytes that do not start with
    // "{\rtf" as plain text. Plain-text mode: UTF-8 text (Windows-1252 when it is not valid
    // UTF-8), never interpreted. Clears the undo history and the modified flag.
    void loadStream(QByteArrayView stream);
    // Reads the device to its end; false (content unchanged) when it cannot be read.
    bool loadStream(QIODevice& device);
    // The whole content: RTF, or in plain-text mode UTF-8 text with CR LF line ends.
    QByteArray saveStream() const;
    // False when the device fails.
    bool saveStream(QIODevice& device) const;

    // Plain-text mode decides how loadStream() and saveStream() read and write and makes
    // paste insert text only. Switching it leaves the current content as it is.
    void setPlainTextMode(bool on);
    bool plainTextMode() const { return m_plainTextMode; }

    // The content without formatting: paragraphs joined by "\n" (a line break inside a
    // paragraph is "\n" too). One copy of the text; no layout is involved.
    QString plainText() const;

    // ---- Character attributes of the selection ----

    QString selectionFontName() const;
    void setSelectionFontName(const QString& family);
    qreal selectionFontSize() const; // points
    void setSelectionFontSize(qreal points);
    // The text colour; the editor's default text colour when none is set.
    QColor selectionColor() const;
    // An invalid colour returns the text to the default colour.
    void setSelectionColor(const QColor& color);
    // The background (highlight) colour; an invalid colour when there is none.
    QColor selectionBackColor() const;
    // An invalid colour removes the background.
    void setSelectionBackColor(const QColor& color);
    bool selectionBold() const;
    void setSelectionBold(bool on);
    bool selectionItalic() const;
    void setSelectionItalic(bool on);
    bool selectionUnderline() const;
    void setSelectionUnderline(bool on);
    bool selectionStrikeOut() const;
    void setSelectionStrikeOut(bool on);

    // ---- Paragraph attributes of the selected paragraphs ----

    Alignment paragraphAlignment() const;
    void setParagraphAlignment(Alignment alignment);
    // True when the paragraph is a list item (bulleted, or numbered as read from a file).
    bool paragraphBullets() const;
    // On: the paragraphs become one bulleted list (given an indent for the bullet when they
    // have none). Off: they leave their lists.
    void setParagraphBullets(bool on);
    // Indents in points; the first-line indent is relative to the left indent, as in RTF.
    qreal paragraphFirstIndent() const;
    void setParagraphFirstIndent(qreal points);
    qreal paragraphLeftIndent() const;
    void setParagraphLeftIndent(qreal points);
    qreal paragraphRightIndent() const;
    void setParagraphRightIndent(qreal points);

    // ---- Zoom ----

    // Shows the text at numerator/denominator of its size (text, indents and spacing).
    // A ratio that is not positive, or 1/1, switches the zoom off: 100 %.
    void setZoom(int numerator, int denominator);
    void setZoomOff() { setZoom(0, 0); }
    // 0/0 while the zoom is off.
    int zoomNumerator() const { return m_zoomNumerator; }
    int zoomDenominator() const { return m_zoomDenominator; }

    // ---- Writing column ----

    // Shows the text in a centred column this many points wide (scaled with the zoom), with
    // the room beside it left empty; 0 lets the text run across the whole editor. A narrow
    // editor keeps a small margin on both sides either way.
    void setColumnWidth(int points);
    int columnWidth() const { return m_columnWidth; }

    // ---- Words ----

    // The word that contains the character at `position` or ends just before it: letters,
    // digits, marks and "_", with an apostrophe between two of them kept inside ("don't").
    WordRange wordRangeAt(int position) const;
    QString wordAt(int position) const;

  protected:
    // Insert switches between inserting and overwriting, as in word processors.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

  private:
    QTextCharFormat selectionCharFormat() const;
    QTextBlockFormat selectionBlockFormat() const;
    void modifySelection(const std::function<void(QTextCharFormat&)>& change);
    void mergeParagraphs(const QTextBlockFormat& modifier);
    void resetAfterLoad();
    void placeColumn();
    void padColumn();

    class ZoomDevice;
    bool m_plainTextMode = false;
    int m_zoomNumerator = 0;
    int m_zoomDenominator = 0;
    int m_columnWidth = 0;
    std::unique_ptr<ZoomDevice> m_zoomDevice;
};

} // namespace tamsel
