/*
 * Reads and writes the two budget rates. fromDocument looks up each record, parses its attribute
 * with ReadRate and falls back to the default with a flag when the text is no number. writeTo puts
 * freshly built records through RateText, the shortest text that ReadRate turns back into the same
 * float.
 */
#include "document/BudgetRecord.h"

#include "document/XmlElement.h"

#include <QLocale>
#include <cmath>

namespace tamsel {

namespace {
QLocale userNumbers() {
    // Group separators are off because ReadRate refuses more than one '.' or ','; 1234.5 with a
    // group mark could never be read back.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

void readInto(const ProjectDocument& doc, QStringView record, QStringView attribute, float& rate,
              bool& unreadable) {
    const XmlElement* element = doc.record(record);
    // No record keeps the default without raising the flag; only a present but unparsable value
    // raises it.
    if (!element) return;
    const std::optional<float> value = ReadRate(element->attribute(attribute));
    if (value)
        rate = *value;
    else
        unreadable = true;
}

std::unique_ptr<XmlElement> rateRecord(const QString& record, const QString& attribute, float rate) {
    auto element = std::make_unique<XmlElement>(record);
    element->setAttribute(attribute, RateText(rate));
    return element;
}
} // namespace

QString RateText(float rate) {
    const QLocale locale = userNumbers();
    // A float needs at most nine significant digits to read back exactly.
    for (int digits = 1; digits < 9; ++digits) {
        const QString text = locale.toString(double(rate), 'g', digits);
        if (ReadRate(text) == rate) return text;
    }
    return locale.toString(double(rate), 'g', 9);
}

std::optional<float> ReadRate(const QString& text) {
    QString plain = text.trimmed();
    // A text holding two separators in all, such as "1.234,5", is refused rather than guessed at.
    if (plain.count(QLatin1Char(',')) + plain.count(QLatin1Char('.')) > 1) return std::nullopt;
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // The C locale, after the comma swap, parses the same text under any user locale.
    const float value = QLocale::c().toFloat(plain, &ok);
    // Texts for infinity or NaN count as no number too.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

BudgetRates BudgetRates::fromDocument(const ProjectDocument& doc) {
    BudgetRates rates;
    readInto(doc, u"Budget", u"HourRate", rates.hourRate, rates.hourRateUnreadable);
    readInto(doc, u"WBudget", u"WRate", rates.wordRate, rates.wordRateUnreadable);
    return rates;
}

void BudgetRates::writeTo(ProjectDocument& doc) const {
    doc.putRecord(rateRecord(QStringLiteral("Budget"), QStringLiteral("HourRate"), hourRate));
    doc.putRecord(rateRecord(QStringLiteral("WBudget"), QStringLiteral("WRate"), wordRate));
}

} // namespace tamsel
