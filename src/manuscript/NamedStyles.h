#pragma once

// Named styles: a font, colours, flags, alignment and indents under a name, kept in the
// settings file (the "Styles" list and one "Style_" + name section each), applied to the
// selection of an editor.

#include <QColor>
#include <QString>
#include <QStringList>

namespace tamsel {

class IniFile;
class RichEdit;

struct NamedStyle {
    QString name;
    QString fontName = QStringLiteral("Arial");
    int fontSize = 12; // points
    QColor fore = Qt::black;
    QColor back = Qt::white;
    int align = 0; // 0 left, 1 centred, 2 right, 3 justified
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool bullets = false;
    int firstIndent = 0; // points
    int leftIndent = 0;
};

// A colour as the settings file keeps it: eight upper-case hex digits, red in the lowest byte.
QString ColorToSetting(const QColor& color);
QColor ColorFromSetting(const QString& text, const QColor& fallback);

// The names of the "Styles" list, in the order they were added (duplicates included).
QStringList StyleNames(const IniFile& ini);
// The style's values; what its section lacks (or the whole section) takes the defaults.
NamedStyle ReadStyle(const IniFile& ini, const QString& name);
// Appends the name to the list and writes its section, replacing one of the same name.
void AddStyle(IniFile& ini, const NamedStyle& style);
// Removes the first list entry of that name (any letter case) and its section; false when the
// list has no such name (then nothing changes).
bool DeleteStyle(IniFile& ini, const QString& name);

// Applies the style to the editor's selection. Strike-out is removed; numbering is only ever
// switched on; an alignment outside 0–3 leaves the alignment as it was.
void ApplyNamedStyle(RichEdit& editor, const NamedStyle& style);
// The selection's attributes as a style without a name.
NamedStyle StyleFromSelection(const RichEdit& editor);

} // namespace tamsel
