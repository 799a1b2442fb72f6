/*
 * Fills project and character placeholders and asks for prompt markers. Each expansion builds an
 * array of values in the same order as its name list and hands both to replaceInOrder, which pairs
 * them by index, so a name and its value must be added or moved together. AskPromptMarkers works
 * on its own, rescanning the text after each answer so markers brought in by an answer are asked
 * too.
 */
#include "templates/Placeholders.h"

#include "core/TextUtils.h"
#include "document/CharacterRecord.h"
#include "document/Values.h"
#include "document/XmlElement.h"

namespace tamsel {

namespace {

// Each placeholder in turn over the whole text; QString::replace does not search an inserted
// value again for the same placeholder.
template <std::size_t N>
QString replaceInOrder(QString text, const QStringList& names, const QString (&values)[N]) {
    // Q_ASSERT is checked only in debug builds; the loop reads values by the names' index, so the
    // two lengths must match.
    Q_ASSERT(names.size() == qsizetype(N));
    for (qsizetype i = 0; i < names.size(); ++i)
        text.replace(names[i], values[i], Qt::CaseInsensitive);
    return text;
}

// Folder part of a path, up to and including the last separator; "" when there is none.
QString folderPart(const QString& path) {
    // For "books/Novel.taDOC" this gives "books/".
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString withoutExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // Only a dot after the last '/' starts an extension: "books/Novel.taDOC" gives "books/Novel",
    // "my.books/Novel" stays whole; with no '/' the index is -1, so any dot counts.
    return dot > path.lastIndexOf(QLatin1Char('/')) ? path.left(dot) : path;
}

bool isMarkerSpace(QChar c) {
    // Space and every control character count, so tabs and line breaks around a prompt are
    // trimmed.
    return c.unicode() <= 32;
}

QString trimPrompt(const QString& prompt) {
    qsizetype first = 0, last = prompt.size();
    while (first < last && isMarkerSpace(prompt[first]))
        ++first;
    while (last > first && isMarkerSpace(prompt[last - 1]))
        --last;
    return prompt.mid(first, last - first);
}

} // namespace

const QStringList& ProjectPlaceholderNames() {
    // Built once on first call; the order must match the values array in
    // ExpandProjectPlaceholders.
    static const QStringList names{
        QStringLiteral("%ExtraTemplates%"),    QStringLiteral("%BoilerPlates%"),
        QStringLiteral("%ProjFilename%"),      QStringLiteral("%ProjName%"),
        QStringLiteral("%ProjAuthor%"),        QStringLiteral("%ProjEmail%"),
        QStringLiteral("%ProjWebsite%"),       QStringLiteral("%ProjDistribution%"),
        QStringLiteral("%ProjDir%"),           QStringLiteral("%TotalWordCount%"),
        QStringLiteral("%TotalTime%"),         QStringLiteral("%ProjWarnings%"),
        QStringLiteral("%ProjFilenameNoExt%"), QStringLiteral("%ProjFilenameNoDir%")};
    return names;
}

const QStringList& CharacterPlaceholderNames() {
    static const QStringList names{
        QStringLiteral("%ShortName%"),     QStringLiteral("%FirstName%"),   QStringLiteral("%MiddleName%"),
        QStringLiteral("%LastName%"),      QStringLiteral("%WholeName%"),   QStringLiteral("%BigWholeName%"),
        QStringLiteral("%NickName%"),      QStringLiteral("%Alternates%"),  QStringLiteral("%Titles%"),
        QStringLiteral("%Origins%"),       QStringLiteral("%GoalInStory%"), QStringLiteral("%Gender%"),
        QStringLiteral("%MaritalStatus%"), QStringLiteral("%Education%"),   QStringLiteral("%Children%"),
        QStringLiteral("%Age%"),           QStringLiteral("%EyeColor%"),    QStringLiteral("%HairColor%"),
        QStringLiteral("%FacialShape%"),   QStringLiteral("%Complexion%"),  QStringLiteral("%EyeWear%"),
        QStringLiteral("%PromFeatures%"),  QStringLiteral("%Scars%"),       QStringLiteral("%Peircings%"),
        QStringLiteral("%PWhere%"),        QStringLiteral("%Tattoo%"),      QStringLiteral("%HairStyle%"),
        QStringLiteral("%Weight%"),        QStringLiteral("%Height%"),      QStringLiteral("%Actor%"),
        QStringLiteral("%URLEncActor%")};
    return names;
}

QString ExpandProjectPlaceholders(const QString& text, const ProjectPlaceholderValues& v) {
    const QString& file = v.projectFileName;
    // Entry i fills name i. The last three are cut from the file name: "books/Novel.taDOC" gives
    // %ProjDir% "books/", %ProjFilenameNoExt% "books/Novel" and %ProjFilenameNoDir% "Novel.taDOC";
    // an unsaved project gives "" for all three.
    const QString values[] = {v.xtraTemplatesFolder,
                              v.boilerFolder,
                              file,
                              v.title,
                              v.author,
                              v.email,
                              v.website,
                              v.distribution,
                              folderPart(file),
                              GroupThousands(v.totalWords),
                              FormatWritingTime(v.totalSeconds),
                              v.warnings,
                              withoutExtension(file),
                              file.mid(file.lastIndexOf(QLatin1Char('/')) + 1)};
    return replaceInOrder(text, ProjectPlaceholderNames(), values);
}

QString ExpandCharacterPlaceholders(const QString& text, const XmlElement& record) {
    // The record is decoded once; each value below is read from its fields.
    const CharacterRecord c = CharacterRecord::fromElement(record);
    const QString space = QStringLiteral(" ");
    const QString values[] = {c.shortName,
                              c.firstName,
                              c.middleName,
                              c.lastName,
                              c.firstName + space + c.lastName,
                              c.firstName + space + c.middleName + space + c.lastName,
                              c.nick,
                              c.alternates,
                              c.titles,
                              c.origins,
                              c.goalInStory,
                              QString::number(c.gender),
                              c.marital,
                              c.education,
                              c.children,
                              QString::number(c.age),
                              c.eyeColor,
                              c.hairColor,
                              c.facialShape,
                              c.complexion,
                              c.eyeWear,
                              c.promFeatures,
                              c.scars,
                              BoolText(c.piercings),
                              c.piercingsWhere,
                              c.tattoo,
                              c.hairStyle,
                              c.weight,
                              c.height,
                              c.actor,
                              UrlEncodeString(c.actor)};
    return replaceInOrder(text, CharacterPlaceholderNames(), values);
}

QString AskPromptMarkers(const QString& text, const PromptAsker& ask) {
    static const QString open = QStringLiteral("@[");
    QString result = text;
    qsizetype from = 0;
    qsizetype p;
    while ((p = result.indexOf(open, from)) >= 0) {
        // The marker ends at the first '@' after "@[", which must follow a ']' that is not the '['
        // itself: "@[]@" is a marker with an empty prompt, while "@[@" and "@[a@b]@" are not.
        const qsizetype close = result.indexOf(QLatin1Char('@'), p + 2);
        if (close < 0 || close - 1 < p + 2 || result[close - 1] != QLatin1Char(']')) {
            // Not a marker: it stays as written and the search goes on behind it, so it is
            // never asked about and cannot hold the loop.
            from = p + 2;
            continue;
        }
        const QString marker = result.mid(p, close - p + 1);
        const QString prompt = trimPrompt(result.mid(p + 2, close - 1 - (p + 2)));
        QString answer;
        // A nullopt or empty answer asks the same prompt again; the loop ends only when ask
        // returns non-empty text.
        while (answer.isEmpty())
            answer = ask(prompt).value_or(QString());
        // Every copy of the whole marker, letter case aside, takes this answer, so "@[Name]@"
        // written twice is asked once.
        result.replace(marker, answer, Qt::CaseInsensitive);
        // From the same place: a marker inside the answer is asked for next.
        from = p;
    }
    return result;
}

} // namespace tamsel
