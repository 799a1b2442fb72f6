#pragma once

// The budget's two rates: "Budget" HourRate (per hour of writing) and "WBudget" WRate (per
// 1,000 words). They are written with the user's decimal separator; reading takes "." or ",",
// so a project moved between locales keeps its rates.

#include "document/ProjectDocument.h"

#include <optional>

namespace tamsel {

// A rate as text: the shortest form that reads back as the same value, with the user's decimal
// separator and no group separators.
QString RateText(float rate);
// A rate typed or stored with "." or "," as the decimal separator; none when it is no number.
std::optional<float> ReadRate(const QString& text);

struct BudgetRates {
    static constexpr float kDefaultRate = 6.5f;
    float hourRate = kDefaultRate;
    float wordRate = kDefaultRate;
    // The stored text was no number: the default stands in for it.
    bool hourRateUnreadable = false;
    bool wordRateUnreadable = false;

    // A missing record means the default rate.
    static BudgetRates fromDocument(const ProjectDocument& doc);
    // Puts both records, each in place of the old one or appended.
    void writeTo(ProjectDocument& doc) const;
};

} // namespace tamsel
