#pragma once

// The value conventions every record follows: strict integers, "True"/"False" booleans,
// URL-encoded single-line texts and Base64 element text for rich texts and line lists.

#include "document/XmlElement.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace tamsel {

// Integer attribute; throws ProjectError when missing or not a decimal integer.
qint32 IntAttr(const XmlElement& e, QStringView name);
// Integer attribute, or def when missing; throws when present but not a decimal integer.
qint32 IntAttrOr(const XmlElement& e, QStringView name, qint32 def);
// Strict decimal parse of a whole text (optional minus sign); nullopt otherwise.
std::optional<qint64> ParseStrictInt(QStringView text);
// The number of a numbered name ("Char12", "Tree3"): decimal digits only, no sign and no
// leading zero; nullopt for any other spelling.
std::optional<qint64> ParseNameNumber(QStringView digits);

QString BoolText(bool value);
// True only for exactly "True"; any other value, a missing one included, is false.
bool BoolAttr(const XmlElement& e, QStringView name);

// Single-line texts: UTF-8 bytes, URL-encoded with spaces as "+".
void SetTextAttr(XmlElement& e, const QString& name, const QString& value);
QString TextAttr(const XmlElement& e, QStringView name);

// Rich texts and line lists: the element's only child is the Base64 of the bytes.
void SetBase64Text(XmlElement& e, const QByteArray& bytes);
// Decodes the element's text into stream (cleared first); characters outside the Base64
// alphabet are skipped. An element without text content leaves stream untouched.
void Base64ElementToStream(const XmlElement& e, QByteArray& stream);
inline QByteArray StreamToString(const QByteArray& stream) {
    return stream;
}
// Lines each ended by CR LF, and back; reading also takes a lone CR or LF as a line end.
QByteArray LinesToBytes(const QStringList& lines);
QStringList BytesToLines(const QByteArray& bytes);
// The lines of a line-list element (none for a missing element).
QStringList Base64ElementToLines(const XmlElement* e);
// The UTF-8 text of a Base64 element such as "Tags" (empty for a missing element).
QString Base64ElementToText(const XmlElement* e);

// "DD - HH:MM:SS" of a writing time in seconds; the days part grows past two digits.
QString FormatWritingTime(qint64 seconds);

// Day dates: the user's short date format, always with a four-digit year.
QString FormatDayDate(const QDate& date);
// The current short format first, then the common numeric forms; an invalid date when the
// text is no date.
QDate ParseDayDate(const QString& text);

} // namespace tamsel
