/*
 * Wraps QTextEdit so its content is loaded and saved as RTF or plain-text bytes through RtfReader
 * and RtfWriter, with m_plainTextMode choosing the path for loading, saving and pasting. Character
 * getters read one format at the selection start, and setters rewrite every selected fragment
 * through modifySelection; paragraph setters merge a block format into each touched paragraph.
 * Zoom gives the document layout a ZoomDevice whose scaled resolution enlarges everything laid
 * out. placeColumn turns the column width, scaled by the same zoom ratio, into equal left and
 * right viewport margins, so setZoom, setColumnWidth and resizes all call it again.
 */
#include "platform/RichEdit.h"

#include "richtext/RtfReader.h"
#include "richtext/RtfUnits.h"
#include "richtext/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QIODevice>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextList>

namespace tamsel {

using namespace rtf;

namespace {
// Room the bullet needs left of a paragraph's first line.
constexpr qreal kBulletIndentPixels = 24; // 18 pt

// Letters, digits, combining marks and underscore make up words; apostrophes are judged separately
// because they count only between two word characters.
bool IsWordChar(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}
// The ASCII apostrophe and U+2019, the character the reader produces for RTF's \rquote.
bool IsInnerApostrophe(QChar c) {
    return c == u'\'' || c == QChar(0x2019);
}
} // namespace

// The document layout measures fonts, indents and spacing in the resolution of its paint
// device; a device that claims a scaled resolution therefore zooms everything the layout
// draws, while the document itself keeps its sizes.
class RichEdit::ZoomDevice : public QPaintDevice {
  public:
    // setZoom passes resolutions that are already multiplied by the zoom ratio and are at least 1.
    ZoomDevice(int dpiX, int dpiY) : m_dpiX(dpiX), m_dpiY(dpiY) {}
    // Nothing is painted on this device; the layout only asks it for metrics.
    QPaintEngine* paintEngine() const override { return nullptr; }

  protected:
    // Only the resolution matters to the layout; the other answers just have to be plausible for a
    // device that is never drawn on.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_dpiY;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1000; // sizes: never painted on
        }
    }

  private:
    int m_dpiX;
    int m_dpiY;
};

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent) {
    // RTF's default tab stops are half an inch apart.
    QTextOption option = document()->defaultTextOption();
    // QTextOption takes the stop distance in pixels, so the RTF default in twips is converted once
    // here.
    option.setTabStopDistance(TwipsToPixels(720));
    document()->setDefaultTextOption(option);
}

RichEdit::~RichEdit() {
    // The layout is pointed back at no device before m_zoomDevice frees the one it holds, so the
    // layout is never left pointing at a destroyed device.
    if (m_zoomDevice) document()->documentLayout()->setPaintDevice(nullptr);
}

// Paste checks them in this order; copying writes only the first two, so text/richtext is read but
// never produced.
const QStringList& RichEdit::rtfMimeTypes() {
    static const QStringList types{QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                                   QStringLiteral("text/richtext")};
    return types;
}

// In RTF mode RtfReader::load itself falls back to plain text when the bytes do not begin with
// "{\rtf".
void RichEdit::loadStream(QByteArrayView stream) {
    if (m_plainTextMode)
        RtfReader::loadPlainText(*document(), stream);
    else
        RtfReader::load(*document(), stream);
    resetAfterLoad();
}

bool RichEdit::loadStream(QIODevice& device) {
    // A device opened here is not closed again; one that is already open is read from its current
    // position.
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = device.readAll();
    // readAll gives an empty array both for an empty device and on a read error; only an error
    // leaves the device short of its end, so an empty file still loads as an empty document.
    if (bytes.isEmpty() && !device.atEnd()) return false;
    loadStream(bytes);
    return true;
}

// Puts the caret at the start and takes the typing format from the first character, so text typed
// before any click matches the loaded content; the margin is set again for the column.
void RichEdit::resetAfterLoad() {
    QTextCursor cursor(document());
    setTextCursor(cursor);
    setCurrentCharFormat(cursor.charFormat());
    padColumn();
    document()->setModified(false);
}

QByteArray RichEdit::saveStream() const {
    return m_plainTextMode ? RtfWriter::writePlainText(*document()) : RtfWriter::write(*document());
}

bool RichEdit::saveStream(QIODevice& device) const {
    if (!device.isOpen() && !device.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = saveStream();
    // A short write counts as failure, though the bytes already written stay on the device.
    return device.write(bytes) == bytes.size();
}

void RichEdit::setPlainTextMode(bool on) {
    m_plainTextMode = on;
    // QTextEdit's own paste and drop paths follow acceptRichText, so turning it off keeps them to
    // plain text too.
    setAcceptRichText(!on);
}

QString RichEdit::plainText() const {
    // The writer builds the text straight from the blocks, which is why no layout is involved.
    return RtfWriter::plainText(*document());
}

// ---- Character attributes ----

QTextCharFormat RichEdit::selectionCharFormat() const {
    // Without a selection the answer is the format waiting at the caret.
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return currentCharFormat();
    QTextCursor first(document());
    // QTextCursor::charFormat describes the character before the cursor, so one past the start
    // gives the first selected character: a selection from 10 to 15 reads at 11, which gives the
    // format of character 10.
    first.setPosition(cursor.selectionStart() + 1); // the format of the character before it
    return first.charFormat();
}

// Without a selection only the typing format changes.
void RichEdit::modifySelection(const std::function<void(QTextCharFormat&)>& change) {
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        QTextCharFormat f = currentCharFormat();
        change(f);
        setCurrentCharFormat(f);
        return;
    }
    // Each fragment keeps its other properties; collected first because changing formats
    // invalidates the fragments.
    struct Range {
        int start, end;
        QTextCharFormat format;
    };
    QList<Range> ranges;
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    // The walk covers blocks from the one holding the start up to the last block that starts
    // before the end; a fragment is a stretch of one format inside a block.
    for (QTextBlock b = document()->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Fragments are clipped to the selection: with fragments [0,8) and [8,20) and a
            // selection from 5 to 12, the ranges are [5,8) and [8,12).
            const int from = qMax(f.position(), start);
            const int to = qMin(f.position() + f.length(), end);
            if (from >= to) continue;
            QTextCharFormat format = f.charFormat();
            // change is applied to each fragment's own format, so setting bold on mixed text keeps
            // every fragment's font and colour.
            change(format);
            ranges.append({from, to, format});
        }
    }
    QTextCursor edit(document());
    // One edit block makes all the ranges a single undo step.
    edit.beginEditBlock();
    for (const Range& r : ranges) {
        edit.setPosition(r.start);
        edit.setPosition(r.end, QTextCursor::KeepAnchor);
        edit.setCharFormat(r.format);
    }
    edit.endEditBlock();
}

QString RichEdit::selectionFontName() const {
    const QStringList families = selectionCharFormat().fontFamilies().toStringList();
    // An empty or missing family means the document default applies, so that family is reported.
    return families.isEmpty() || families.first().isEmpty() ? document()->defaultFont().family()
                                                            : families.first();
}

void RichEdit::setSelectionFontName(const QString& family) {
    modifySelection([&](QTextCharFormat& f) { f.setFontFamilies(QStringList{family}); });
}

qreal RichEdit::selectionFontSize() const {
    const QTextCharFormat f = selectionCharFormat();
    // An unset or non-positive size stands for the document default size.
    if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0) return f.fontPointSize();
    return document()->defaultFont().pointSizeF();
}

void RichEdit::setSelectionFontSize(qreal points) {
    // Non-positive sizes are ignored rather than written.
    if (points <= 0) return;
    modifySelection([&](QTextCharFormat& f) { f.setFontPointSize(points); });
}

QColor RichEdit::selectionColor() const {
    const QTextCharFormat f = selectionCharFormat();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        return f.foreground().color();
    // Without a foreground brush the text shows in the palette's text colour, so that colour is
    // reported.
    return palette().color(QPalette::Text);
}

void RichEdit::setSelectionColor(const QColor& color) {
    modifySelection([&](QTextCharFormat& f) {
        if (color.isValid())
            f.setForeground(color);
        else
            f.clearForeground();
    });
}

QColor RichEdit::selectionBackColor() const {
    const QTextCharFormat f = selectionCharFormat();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        return f.background().color();
    return {};
}

void RichEdit::setSelectionBackColor(const QColor& color) {
    modifySelection([&](QTextCharFormat& f) {
        if (color.isValid())
            f.setBackground(color);
        else
            f.clearBackground();
    });
}

bool RichEdit::selectionBold() const {
    // Any weight from DemiBold up reads as bold, while the setter writes exactly Bold or Normal.
    return selectionCharFormat().fontWeight() >= QFont::DemiBold;
}
void RichEdit::setSelectionBold(bool on) {
    modifySelection([&](QTextCharFormat& f) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}
bool RichEdit::selectionItalic() const {
    return selectionCharFormat().fontItalic();
}
void RichEdit::setSelectionItalic(bool on) {
    modifySelection([&](QTextCharFormat& f) { f.setFontItalic(on); });
}
bool RichEdit::selectionUnderline() const {
    return selectionCharFormat().fontUnderline();
}
void RichEdit::setSelectionUnderline(bool on) {
    modifySelection([&](QTextCharFormat& f) { f.setFontUnderline(on); });
}
bool RichEdit::selectionStrikeOut() const {
    return selectionCharFormat().fontStrikeOut();
}
void RichEdit::setSelectionStrikeOut(bool on) {
    modifySelection([&](QTextCharFormat& f) { f.setFontStrikeOut(on); });
}

// ---- Paragraph attributes ----

QTextBlockFormat RichEdit::selectionBlockFormat() const {
    // The first paragraph the selection touches, or the caret's paragraph.
    return document()->findBlock(textCursor().selectionStart()).blockFormat();
}

void RichEdit::mergeParagraphs(const QTextBlockFormat& modifier) {
    QTextCursor cursor = textCursor();
    // mergeBlockFormat changes only the properties set in modifier, on every block the selection
    // touches, and leaves each block's other properties as they are.
    cursor.mergeBlockFormat(modifier);
}

RichEdit::Alignment RichEdit::paragraphAlignment() const {
    // Only the horizontal bits count; centre is tested first, and anything that is not centre,
    // right or justify reads as Left.
    const Qt::Alignment a = selectionBlockFormat().alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter) return Alignment::Center;
    if (a & Qt::AlignRight) return Alignment::Right;
    if (a & Qt::AlignJustify) return Alignment::Justify;
    return Alignment::Left;
}

void RichEdit::setParagraphAlignment(Alignment alignment) {
    // The table is indexed by the enum's value, so its order must stay Left, Center, Right,
    // Justify.
    static const Qt::Alignment kQt[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    QTextBlockFormat f;
    f.setAlignment(kQt[int(alignment)]);
    mergeParagraphs(f);
}

bool RichEdit::paragraphBullets() const {
    // Any list counts, including numbered lists read from files.
    return document()->findBlock(textCursor().selectionStart()).textList();
}

void RichEdit::setParagraphBullets(bool on) {
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    cursor.beginEditBlock();
    // The walk stops at the block holding the selection end, so a caret without a selection
    // touches one paragraph.
    QTextBlock last = document()->findBlock(end);
    for (QTextBlock b = document()->findBlock(start); b.isValid(); b = b.next()) {
        if (!on) {
            // Turning bullets off only detaches each block from its list; indents set earlier for
            // the bullet stay.
            if (QTextList* list = b.textList()) list->remove(b);
        } else {
            QTextBlockFormat f = b.blockFormat();
            // leftMargin plus textIndent is where the first line starts, and it is moved to 24
            // pixels only when it is less: margin 0 and indent -12 give margin 36, so the first
            // line starts at 24, while margin 30 stays as it is.
            if (f.leftMargin() + f.textIndent() < kBulletIndentPixels) {
                f.setLeftMargin(kBulletIndentPixels - f.textIndent());
                QTextCursor(b).setBlockFormat(f);
            }
        }
        if (b == last) break;
    }
    if (on) {
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        list.setIndent(0); // the paragraph's own indents place it, as in RTF
        // createList gathers every paragraph the cursor's selection touches into one new disc
        // list.
        cursor.createList(list);
    }
    cursor.endEditBlock();
}

// Qt keeps indents in pixels; these conversions let the public interface work in points.
qreal RichEdit::paragraphFirstIndent() const {
    return PixelsToPoints(selectionBlockFormat().textIndent());
}
// Only the first-line indent is merged, so each paragraph keeps its own left and right margins.
void RichEdit::setParagraphFirstIndent(qreal points) {
    QTextBlockFormat f;
    f.setTextIndent(PointsToPixels(points));
    mergeParagraphs(f);
}
qreal RichEdit::paragraphLeftIndent() const {
    return PixelsToPoints(selectionBlockFormat().leftMargin());
}
void RichEdit::setParagraphLeftIndent(qreal points) {
    QTextBlockFormat f;
    f.setLeftMargin(PointsToPixels(points));
    mergeParagraphs(f);
}
qreal RichEdit::paragraphRightIndent() const {
    return PixelsToPoints(selectionBlockFormat().rightMargin());
}
void RichEdit::setParagraphRightIndent(qreal points) {
    QTextBlockFormat f;
    f.setRightMargin(PointsToPixels(points));
    mergeParagraphs(f);
}

// ---- Keys ----

void RichEdit::keyPressEvent(QKeyEvent* event) {
    // Only the bare key toggles; Shift+Insert and Ctrl+Insert still reach QTextEdit as paste and
    // copy.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

// ---- Writing column ----

namespace {
// Room beside the text even when the column fills the editor.
constexpr int kSideMargin = 12;
// The column's own margin around the text, as a page has.
constexpr int kColumnPadding = 18;
} // namespace

void RichEdit::setColumnWidth(int points) {
    // Negative widths count as 0, which means no column.
    m_columnWidth = qMax(0, points);
    padColumn();
    placeColumn();
}

void RichEdit::padColumn() {
    // The padding depends on whether a column is shown, and it is compared first so an unchanged
    // margin is not set again.
    const qreal margin = m_columnWidth > 0 ? kColumnPadding : 4; // 4: the toolkit's own default
    if (document()->documentMargin() != margin) document()->setDocumentMargin(margin);
}

void RichEdit::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    placeColumn();
}

void RichEdit::placeColumn() {
    // The room inside the frame and beside the vertical scroll bar, whatever margins are set now.
    const QMargins current = viewportMargins();
    // Adding the current margins back gives the full width available before any column margin, so
    // repeated calls do not keep shrinking the room.
    const int room = viewport()->width() + current.left() + current.right();
    int side = kSideMargin;
    if (m_columnWidth > 0) {
        // Points are converted to pixels at the widget's resolution and then zoomed: 450 pt at 96
        // dpi is 600 px, or 900 px at 3/2, and a 1000 px room then gives 50 on each side. qint64
        // keeps large widths from overflowing.
        qint64 column = qint64(m_columnWidth) * logicalDpiX() / 72;
        if (m_zoomNumerator > 0) column = column * m_zoomNumerator / m_zoomDenominator;
        // A room narrower than the column still keeps kSideMargin on each side, and the text wraps
        // inside what is left.
        side = qMax<qint64>(kSideMargin, (room - column) / 2);
    }
    // Margins are set only when they differ, so an unchanged viewport is not laid out again.
    if (current.left() != side || current.right() != side) setViewportMargins(side, 0, side, 0);
}

// ---- Zoom ----

void RichEdit::setZoom(int numerator, int denominator) {
    // A ratio of 1/1 also counts as off, so 100 % uses no device at all and the getters report
    // 0/0.
    const bool off = numerator <= 0 || denominator <= 0 || numerator == denominator;
    m_zoomNumerator = off ? 0 : numerator;
    m_zoomDenominator = off ? 0 : denominator;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    std::unique_ptr<ZoomDevice> device;
    if (!off) {
        // Each resolution is scaled and kept at least 1: 96 dpi at 5/4 gives 120, and the layout
        // then measures every size a quarter larger.
        const auto scale = [&](int dpi) { return qMax(1, int(qint64(dpi) * numerator / denominator)); };
        device = std::make_unique<ZoomDevice>(scale(logicalDpiX()), scale(logicalDpiY()));
    }
    // The layout gets the new device, or none to use the widget's own, before the move below frees
    // the previous one, so it never holds a freed device.
    layout->setPaintDevice(device.get());
    m_zoomDevice = std::move(device);
    placeColumn(); // the column grows and shrinks with the text
    // The layout only measures again when the content changes.
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
}

// ---- Words ----

RichEdit::WordRange RichEdit::wordRangeAt(int position) const {
    // A position outside the document gives an empty range at that position.
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid()) return {position, 0};
    const QString text = block.text();
    const int n = int(text.size());
    // The offset is clamped into the block, so a position at the end of a block can still find the
    // word that ends there.
    const int i = qBound(0, position - block.position(), n);
    const auto inWord = [&](int k) {
        if (k < 0 || k >= n) return false;
        if (IsWordChar(text[k])) return true;
        // An apostrophe counts only with word characters on both sides: in "don't" it is inside
        // the word, but in "dogs'" it ends it.
        return IsInnerApostrophe(text[k]) && k > 0 && k + 1 < n && IsWordChar(text[k - 1]) &&
               IsWordChar(text[k + 1]);
    };
    int start = i;
    // When the position is not on a word character, the word may end just before it: in "don't
    // stop", position 5 (the space) gives start 0 and length 5.
    if (!inWord(start)) {
        if (!inWord(start - 1)) return {position, 0};
        --start;
    }
    while (start > 0 && inWord(start - 1))
        --start;
    int end = start;
    while (end < n && inWord(end))
        ++end;
    return {block.position() + start, end - start};
}

QString RichEdit::wordAt(int position) const {
    const WordRange r = wordRangeAt(position);
    if (r.length == 0) return {};
    const QTextBlock block = document()->findBlock(r.start);
    // The range never leaves its block, so the block holding its start holds the whole word.
    return block.text().mid(r.start - block.position(), r.length);
}

// ---- Clipboard ----

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const {
    // RTF alone on the clipboard is enough to enable paste.
    for (const QString& type : rtfMimeTypes())
        if (source->hasFormat(type)) return true;
    return QTextEdit::canInsertFromMimeData(source);
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
    // Plain-text mode inserts only the text form; when there is none, nothing is pasted.
    if (m_plainTextMode) {
        if (source->hasText()) insertPlainText(source->text());
        return;
    }
    // The first RTF format found, in rtfMimeTypes order, wins.
    for (const QString& type : rtfMimeTypes()) {
        if (!source->hasFormat(type)) continue;
        QTextCursor cursor = textCursor();
        RtfReader::insert(cursor, source->data(type));
        // The reader's cursor ends after the inserted text, and setting it back puts the caret
        // there.
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    // Without RTF, QTextEdit pastes HTML or text as usual.
    QTextEdit::insertFromMimeData(source);
}

QMimeData* RichEdit::createMimeDataFromSelection() const {
    // Built here rather than by QTextEdit, whose mime data lists a fixed set of formats.
    const QTextDocumentFragment fragment = textCursor().selection();
    // The caller takes ownership of the returned object, as QTextEdit's contract for this override
    // requires.
    auto* data = new QMimeData;
    data->setText(fragment.toPlainText());
    if (m_plainTextMode) return data;
    data->setHtml(fragment.toHtml());
    QTextDocument selection;
    // The fragment goes into a separate document that carries the editor's default font, so the
    // writer sees the same default as it does for the whole content.
    selection.setDefaultFont(document()->defaultFont());
    QTextCursor(&selection).insertFragment(fragment);
    const QByteArray rtf = RtfWriter::write(selection);
    // Only text/rtf and application/rtf are written.
    for (const QString& type : rtfMimeTypes().first(2))
        data->setData(type, rtf);
    return data;
}

} // namespace tamsel
