/*
 * Implements the value conventions the record readers and writers share: strict integers that
 * raise ProjectError on bad attributes, "True"/"False" booleans, URL-encoded texts, Base64
 * payloads split into lines, and locale-based day dates with four-digit years. Malformed Base64 is
 * tolerated by skipping characters outside the alphabet.
 */
#include "document/Values.h"

#include "core/TextUtils.h"
#include "document/ProjectError.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <iterator>

namespace tamsel {

std::optional<qint64> ParseStrictInt(QStringView text) {
    if (text.isEmpty()) return std::nullopt;
    // One leading + or - is allowed, then digits only: "+12" gives 12, while "-", "1 2" and a
    // value beyond 64 bits give nullopt.
    qsizetype i = (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k)
        if (text[k] < u'0' || text[k] > u'9') return std::nullopt;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<qint64> ParseNameNumber(QStringView digits) {
    // "0" and "12" parse; "07", "-1" and an empty text do not.
    if (digits.isEmpty() || (digits.size() > 1 && digits[0] == u'0') || digits[0] == u'-' ||
        digits[0] == u'+')
        return std::nullopt;
    return ParseStrictInt(digits);
}

static qint32 toInt32(const XmlElement& e, QStringView name, const QString& value) {
    const auto v = ParseStrictInt(value);
    // A value that fits 64 but not 32 bits, such as 3000000000, fails like text that is no number.
    if (!v || *v < std::numeric_limits<qint32>::min() || *v > std::numeric_limits<qint32>::max())
        throw ProjectError(
            QCoreApplication::translate("tamsel", "\"%1\" is not a valid integer value (attribute %2 of %3)")
                .arg(value, name.toString(), e.name()));
    return qint32(*v);
}

qint32 IntAttr(const XmlElement& e, QStringView name) {
    if (!e.hasAttribute(name))
        throw ProjectError(QCoreApplication::translate("tamsel", "Attribute %1 of %2 is missing")
                               .arg(name.toString(), e.name()));
    return toInt32(e, name, e.attribute(name));
}

qint32 IntAttrOr(const XmlElement& e, QStringView name, qint32 def) {
    return e.hasAttribute(name) ? toInt32(e, name, e.attribute(name)) : def;
}

QString BoolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool BoolAttr(const XmlElement& e, QStringView name) {
    return e.attribute(name) == u"True";
}

void SetTextAttr(XmlElement& e, const QString& name, const QString& value) {
    e.setAttribute(name, UrlEncodeString(value));
}

QString TextAttr(const XmlElement& e, QStringView name) {
    return UrlDecodeString(e.attribute(name));
}

void SetBase64Text(XmlElement& e, const QByteArray& bytes) {
    e.clearChildren();
    e.setTextBytes(bytes.toBase64());
}

void Base64ElementToStream(const XmlElement& e, QByteArray& stream) {
    const QByteArray& t = e.textBytes();
    // Only an element with neither text nor children keeps stream as it was; one with children but
    // no text clears it.
    if (t.isEmpty() && e.childCount() == 0) return;
    // Qt's decoder skips characters outside the alphabet in its default (non-aborting) mode;
    // stray "=" in the middle would end decoding there, so keep only alphabet characters.
    const auto alphabet = [](char u) {
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' ||
               u == '/';
    };
    // The common case, clean Base64 with its padding, is decoded without a copy.
    const qsizetype padding = t.endsWith("==") ? 2 : t.endsWith('=') ? 1 : 0;
    // "QUJD" or "QQ==" passes and is decoded as is; text holding a space or line break takes the
    // filtered copy below.
    if (std::all_of(t.begin(), t.end() - padding, alphabet)) {
        stream = QByteArray::fromBase64(t);
        return;
    }
    QByteArray clean;
    clean.reserve(t.size());
    std::copy_if(t.begin(), t.end(), std::back_inserter(clean), alphabet);
    stream = QByteArray::fromBase64(clean);
}

QByteArray LinesToBytes(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) {
        out += l.toUtf8();
        // Every line, the last included, ends with CR LF: ["a", "b"] gives "a\r\nb\r\n", and an
        // empty list gives no bytes.
        out += "\r\n";
    }
    return out;
}

QStringList BytesToLines(const QByteArray& bytes) {
    // CR LF, a lone CR and a lone LF all end a line; the last line needs no end.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines << QString::fromUtf8(bytes.constData() + start, i - start);
        // CR directly followed by LF is one line end: "a\rb\n\nc" gives "a", "b", "", "c". A
        // trailing end adds no empty line, so LinesToBytes output reads back as the same list.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines << QString::fromUtf8(bytes.constData() + start, bytes.size() - start);
    return lines;
}

QStringList Base64ElementToLines(const XmlElement* e) {
    if (!e) return {};
    QByteArray bytes;
    Base64ElementToStream(*e, bytes);
    return BytesToLines(bytes);
}

QString Base64ElementToText(const XmlElement* e) {
    if (!e) return {};
    QByteArray bytes;
    Base64ElementToStream(*e, bytes);
    return QString::fromUtf8(bytes);
}

static QString fourDigitYearFormat() {
    QString fmt = QLocale().dateFormat(QLocale::ShortFormat);
    // A format with only "yy" is widened, e.g. "dd/MM/yy" becomes "dd/MM/yyyy".
    if (!fmt.contains(QLatin1String("yyyy"))) fmt.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return fmt;
}

QString FormatDayDate(const QDate& date) {
    if (!date.isValid()) return {};
    return QLocale().toString(date, fourDigitYearFormat());
}

QDate ParseDayDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    QDate d = QLocale().toDate(t, fourDigitYearFormat());
    if (d.isValid()) return d;
    // The locale's short format as it stands may hold "yy", which Qt reads in the 1900s: "05"
    // gives 1905, then 2005, while "60" stays 1960.
    d = QLocale().toDate(t, QLocale().dateFormat(QLocale::ShortFormat));
    if (d.isValid()) {
        if (d.year() < 1950) d = d.addYears(100); // two-digit years belong to this century
        return d;
    }
    static const char* const orders[] = {"d%1M%1yyyy", "M%1d%1yyyy", "yyyy%1M%1d", "d%1M%1yy", "M%1d%1yy"};
    // Separators are tried outside, orders inside, day-first before month-first: "03/04/2020"
    // reads as 3 April, and "2020-04-03" matches only yyyy-M-d once the "/" and "." forms have
    // failed.
    for (const char* sep : {"/", ".", "-"}) {
        for (const char* order : orders) {
            const QString format = QString::fromLatin1(order).arg(QLatin1String(sep));
            d = QDate::fromString(t, format);
            if (d.isValid()) {
                // Only a two-digit year is moved; 1600 written out in full stays 1600.
                if (!format.contains(QLatin1String("yyyy")) && d.year() < 1950) d = d.addYears(100);
                return d;
            }
        }
    }
    return {};
}

QString FormatWritingTime(qint64 seconds) {
    auto twoDigits = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // 93784 seconds give hours 26, minutes 3, seconds 4, so "01 - 02:03:04"; 100 days print as
    // "100".
    const qint64 secs = seconds % 60;
    const qint64 minutes = (seconds / 60) % 60;
    const qint64 hours = seconds / 3600;
    return twoDigits(hours / 24) + QStringLiteral(" - ") + twoDigits(hours % 24) + QLatin1Char(':') +
           twoDigits(minutes) + QLatin1Char(':') + twoDigits(secs);
}

} // namespace tamsel
