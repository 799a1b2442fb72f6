/*
 * Stores named text styles in the settings file and moves them between that file and an editor's
 * selection. StyleNames reads the numbered "Styles" list, and AddStyle and DeleteStyle rewrite
 * that list together with the style's own "Style_" + name section. ReadStyle and
 * StyleFromSelection produce a NamedStyle, which AddStyle saves and ApplyNamedStyle puts onto a
 * selection. Colours travel through the hex text of ColorToSetting and ColorFromSetting.
 */
#include "manuscript/NamedStyles.h"

#include "platform/IniFile.h"
#include "platform/RichEdit.h"

#include <cmath>

namespace tamsel {

namespace {
const QString kStyles = QStringLiteral("Styles");

QString section(const QString& name) {
    return QStringLiteral("Style_") + name;
}

// Indexed by NamedStyle::align: a position 0–3 here is the stored number, both when applying and
// when reading a selection.
const RichEdit::Alignment kAlignments[] = {RichEdit::Alignment::Left, RichEdit::Alignment::Center,
                                           RichEdit::Alignment::Right, RichEdit::Alignment::Justify};
} // namespace

QString ColorToSetting(const QColor& color) {
    // Red goes to the lowest byte: red (255, 0, 0) gives 0xFF and so "000000FF", while blue (0, 0,
    // 255) gives 0xFF0000 and "00FF0000".
    const quint32 value = quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

QColor ColorFromSetting(const QString& text, const QColor& fallback) {
    bool ok = false;
    // Empty or non-hex text fails toUInt and yields the fallback; bits above the third byte are
    // dropped, so "00FF0000" reads back as blue.
    const quint32 value = text.trimmed().toUInt(&ok, 16);
    if (!ok) return fallback;
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}

QStringList StyleNames(const IniFile& ini) {
    QStringList names;
    ReadNumberedList(ini, kStyles, names);
    return names;
}

NamedStyle ReadStyle(const IniFile& ini, const QString& name) {
    const QString s = section(name);
    NamedStyle style;
    style.name = name;
    // Each missing key keeps the NamedStyle default passed as fallback: Arial, 12 points, black on
    // white.
    style.fontName = ini.readString(s, QStringLiteral("FontName"), style.fontName);
    style.fontSize = int(ini.readInteger(s, QStringLiteral("FontSize"), style.fontSize));
    style.fore = ColorFromSetting(ini.readString(s, QStringLiteral("Fore")), style.fore);
    style.back = ColorFromSetting(ini.readString(s, QStringLiteral("Back")), style.back);
    style.align = int(ini.readInteger(s, QStringLiteral("Align"), 0));
    style.bold = ini.readBool(s, QStringLiteral("Bold"), false);
    style.italic = ini.readBool(s, QStringLiteral("Italic"), false);
    style.underline = ini.readBool(s, QStringLiteral("Underline"), false);
    style.bullets = ini.readBool(s, QStringLiteral("Bullets"), false);
    style.firstIndent = int(ini.readInteger(s, QStringLiteral("FirstIndent"), 0));
    style.leftIndent = int(ini.readInteger(s, QStringLiteral("LeftIndent"), 0));
    return style;
}

void AddStyle(IniFile& ini, const NamedStyle& style) {
    // No check for an existing name: the list gets a duplicate entry and the section's keys are
    // overwritten.
    QStringList names = StyleNames(ini);
    names.append(style.name);
    WriteNumberedList(ini, kStyles, names);
    const QString s = section(style.name);
    // The font name is cut to its first 255 characters.
    ini.writeString(s, QStringLiteral("FontName"), style.fontName.left(255));
    ini.writeInteger(s, QStringLiteral("FontSize"), style.fontSize);
    ini.writeString(s, QStringLiteral("Fore"), ColorToSetting(style.fore));
    ini.writeString(s, QStringLiteral("Back"), ColorToSetting(style.back));
    ini.writeInteger(s, QStringLiteral("Align"), style.align);
    ini.writeBool(s, QStringLiteral("Bold"), style.bold);
    ini.writeBool(s, QStringLiteral("Italic"), style.italic);
    ini.writeBool(s, QStringLiteral("Underline"), style.underline);
    ini.writeBool(s, QStringLiteral("Bullets"), style.bullets);
    ini.writeInteger(s, QStringLiteral("FirstIndent"), style.firstIndent);
    ini.writeInteger(s, QStringLiteral("LeftIndent"), style.leftIndent);
}

bool DeleteStyle(IniFile& ini, const QString& name) {
    QStringList names = StyleNames(ini);
    // Names are compared without letter case, and only the first match is removed.
    const auto found = std::find_if(names.begin(), names.end(), [&](const QString& n) {
        return n.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == names.end()) return false;
    names.erase(found);
    // The list is rewritten after the section is erased, and the remaining names keep their order.
    ini.eraseSection(section(name));
    WriteNumberedList(ini, kStyles, names);
    return true;
}

void ApplyNamedStyle(RichEdit& editor, const NamedStyle& style) {
    editor.setSelectionFontName(style.fontName);
    editor.setSelectionFontSize(style.fontSize);
    editor.setSelectionColor(style.fore);
    editor.setSelectionBackColor(style.back);
    // Values outside 0–3 skip this step, including the 4 that StyleFromSelection yields for an
    // alignment missing from kAlignments.
    if (style.align >= 0 && style.align < 4) editor.setParagraphAlignment(kAlignments[style.align]);
    editor.setSelectionBold(style.bold);
    editor.setSelectionItalic(style.italic);
    editor.setSelectionUnderline(style.underline);
    editor.setSelectionStrikeOut(false);
    if (style.bullets) editor.setParagraphBullets(true);
    editor.setParagraphLeftIndent(style.leftIndent);
    editor.setParagraphFirstIndent(style.firstIndent);
}

NamedStyle StyleFromSelection(const RichEdit& editor) {
    NamedStyle style;
    style.name.clear();
    style.fontName = editor.selectionFontName();
    // Sizes and indents are rounded to whole numbers; for example 10.5 becomes 11, since lround
    // rounds halves away from zero.
    style.fontSize = int(std::lround(editor.selectionFontSize()));
    style.fore = editor.selectionColor();
    const QColor back = editor.selectionBackColor();
    // An invalid background colour is stored as white, the struct's default.
    style.back = back.isValid() ? back : QColor(Qt::white);
    // The position of the current alignment in kAlignments; when the alignment is not there, the
    // result is 4.
    style.align = int(std::find(std::begin(kAlignments), std::end(kAlignments), editor.paragraphAlignment()) -
                      std::begin(kAlignments));
    style.bold = editor.selectionBold();
    style.italic = editor.selectionItalic();
    style.underline = editor.selectionUnderline();
    style.bullets = editor.paragraphBullets();
    style.firstIndent = int(std::lround(editor.paragraphFirstIndent()));
    style.leftIndent = int(std::lround(editor.paragraphLeftIndent()));
    return style;
}

} // namespace tamsel
