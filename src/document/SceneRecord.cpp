/*
 * Converts a scene's record to and from its XML element and derives the rates kept in its Stats
 * child. fromElement reads through ReadSceneStats and the Values helpers, keeping defaults for
 * missing children; toElement writes every child each time and takes WPM and KPM from
 * ComputeSceneRates, not from the stored members.
 */
#include "document/SceneRecord.h"

#include <QCoreApplication>

#include "document/ProjectError.h"
#include "document/Values.h"

namespace tamsel {

SceneRates ComputeSceneRates(qint64 words, qint64 seconds) {
    // Only whole minutes count: 1000 words in 600 seconds give 10 minutes, wpm 100 and kpm 30000;
    // in 30 seconds there are no minutes, so wpm falls back to 1000 and kpm to 300000.
    const qint64 minutes = seconds / 60;
    SceneRates r;
    if (minutes > 0) {
        r.wpm = words / minutes;
        r.kpm = r.wpm * 300;
    }
    // Also taken when words are fewer than minutes: 5 words over 10 minutes give wpm 0, so wpm
    // becomes 5 and kpm, also 0, becomes 1500.
    if (r.wpm == 0) r.wpm = words;
    if (r.kpm == 0) r.kpm = words * 300;
    return r;
}

SceneStats ReadSceneStats(const XmlElement& sceneRecord) {
    SceneStats s;
    const XmlElement* stats = sceneRecord.firstChild(u"Stats");
    if (!stats) return s;
    // The figures are written as signed 32-bit numbers (the scene timer's counter among them).
    const auto number = [stats](QStringView name) -> qint64 {
        const std::optional<qint64> v = ParseStrictInt(stats->attribute(name));
        // A value outside the 32-bit range counts 0, like a missing or non-decimal one.
        return v && *v == qint32(*v) ? *v : 0;
    };
    s.words = number(u"WordCount");
    s.wpm = number(u"WPM");
    s.kpm = number(u"KPM");
    s.seconds = number(u"Time");
    // Counts every attribute of Stats whatever its name, so WordCount alone leaves hasTime false.
    s.hasTime = stats->attributes().size() > 1;
    s.wpmText = stats->attribute(u"WPM");
    return s;
}

const QStringList SceneRecord::kStatusNames{QStringLiteral("Outline"), QStringLiteral("Draft"),
                                            QStringLiteral("1st Edit"), QStringLiteral("2nd Edit"),
                                            QStringLiteral("Done")};

namespace {

// A missing or empty attribute keeps def, so an undated record keeps a null QDate; any other text
// must parse, or the load stops with a ProjectError naming the text, attribute and element.
QDate dateAttr(const XmlElement& e, QStringView name, const QDate& def) {
    const QString text = e.attribute(name);
    if (text.isEmpty()) return def;
    const QDate d = ParseDayDate(text);
    if (!d.isValid())
        throw ProjectError(
            QCoreApplication::translate("tamsel", "\"%1\" is not a valid date (attribute %2 of %3)")
                .arg(text, name.toString(), e.name()));
    return d;
}

} // namespace

SceneRecord SceneRecord::fromElement(const XmlElement& e) {
    SceneRecord r;
    const SceneStats stats = ReadSceneStats(e);
    r.hasTime = stats.hasTime;
    r.wordCount = stats.words;
    r.wpm = stats.wpm;
    r.kpm = stats.kpm;
    // Time is dropped unless Stats had more than one attribute, so a bare word count never
    // restores a timer.
    r.seconds = stats.hasTime ? stats.seconds : 0;
    // An Edit or Notes element with neither text nor children leaves the array empty, as
    // default-built.
    if (const XmlElement* edit = e.firstChild(u"Edit")) Base64ElementToStream(*edit, r.edit);
    if (const XmlElement* notes = e.firstChild(u"Notes")) Base64ElementToStream(*notes, r.notes);
    r.threads = Base64ElementToLines(e.firstChild(u"Threads"));
    r.chars = Base64ElementToLines(e.firstChild(u"Chars"));
    r.locations = Base64ElementToLines(e.firstChild(u"Locations"));
    r.items = Base64ElementToLines(e.firstChild(u"Items"));
    r.tags = Base64ElementToText(e.firstChild(u"Tags"));
    // Each integer here defaults to 0 when absent but throws when present and not a decimal 32-bit
    // integer.
    if (const XmlElement* s = e.firstChild(u"Status")) {
        r.status = IntAttrOr(*s, u"Status", 0);
        r.viewPoint = TextAttr(*s, u"ViewPoint");
        r.type = IntAttrOr(*s, u"Type", 0);
        r.importance = IntAttrOr(*s, u"Importance", 0);
    }
    if (const XmlElement* g = e.firstChild(u"Goals"))
        for (int i = 0; i < 3; ++i)
            r.goals[i] = TextAttr(*g, QStringLiteral("Goal0%1").arg(i + 1));
    if (const XmlElement* rating = e.firstChild(u"Rating"))
        for (int i = 0; i < 4; ++i)
            r.ratings[i] = IntAttrOr(*rating, QStringLiteral("Rating0%1").arg(i + 1), 0);
    if (const XmlElement* t = e.firstChild(u"Timeline")) {
        r.startDate = dateAttr(*t, u"StartDate", r.startDate);
        r.endDate = dateAttr(*t, u"EndDate", r.endDate);
        r.startTime = TextAttr(*t, u"StartTime");
        r.endTime = TextAttr(*t, u"EndTime");
    }
    return r;
}

std::unique_ptr<XmlElement> SceneRecord::toElement(qint32 id) const {
    auto e = std::make_unique<XmlElement>(elementName(id));
    SetBase64Text(*e->appendChild(QStringLiteral("Edit")), edit);
    SetBase64Text(*e->appendChild(QStringLiteral("Notes")), notes);
    SetBase64Text(*e->appendChild(QStringLiteral("Chars")), LinesToBytes(chars));
    SetBase64Text(*e->appendChild(QStringLiteral("Threads")), LinesToBytes(threads));
    SetBase64Text(*e->appendChild(QStringLiteral("Locations")), LinesToBytes(locations));
    SetBase64Text(*e->appendChild(QStringLiteral("Items")), LinesToBytes(items));
    // Desc is always written empty; fromElement never reads it.
    e->appendChild(QStringLiteral("Desc"));
    SetBase64Text(*e->appendChild(QStringLiteral("Tags")), tags.toUtf8());

    XmlElement* rating = e->appendChild(QStringLiteral("Rating"));
    for (int i = 0; i < 4; ++i)
        rating->setAttribute(QStringLiteral("Rating0%1").arg(i + 1), ratings[i]);
    XmlElement* g = e->appendChild(QStringLiteral("Goals"));
    for (int i = 0; i < 3; ++i)
        SetTextAttr(*g, QStringLiteral("Goal0%1").arg(i + 1), goals[i]);
    XmlElement* s = e->appendChild(QStringLiteral("Status"));
    s->setAttribute(QStringLiteral("Status"), status);
    SetTextAttr(*s, QStringLiteral("ViewPoint"), viewPoint);
    s->setAttribute(QStringLiteral("Type"), type);
    s->setAttribute(QStringLiteral("Importance"), importance);
    XmlElement* t = e->appendChild(QStringLiteral("Timeline"));
    // A null date formats as an empty string, which dateAttr reads back as the null default.
    t->setAttribute(QStringLiteral("StartDate"), FormatDayDate(startDate));
    t->setAttribute(QStringLiteral("EndDate"), FormatDayDate(endDate));
    SetTextAttr(*t, QStringLiteral("StartTime"), startTime);
    SetTextAttr(*t, QStringLiteral("EndTime"), endTime);

    // The stored wpm and kpm members are not written; the rates always come fresh from wordCount
    // and seconds.
    const SceneRates rates = ComputeSceneRates(wordCount, seconds);
    XmlElement* stats = e->appendChild(QStringLiteral("Stats"));
    stats->setAttribute(QStringLiteral("WordCount"), wordCount);
    stats->setAttribute(QStringLiteral("WPM"), rates.wpm);
    stats->setAttribute(QStringLiteral("KPM"), rates.kpm);
    stats->setAttribute(QStringLiteral("Time"), seconds);
    return e;
}

} // namespace tamsel
