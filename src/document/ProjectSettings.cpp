/*
 * Reads and writes the project settings record. It holds six General texts, several base64 blocks,
 * two four-value groups ("Ratings" and "Cat"), numbered variables and three options. fromElement
 * tolerates missing sections and leaves their defaults in place, but it throws ProjectError when a
 * present "General" lacks any of its six attributes. toElement always writes every section in one
 * fixed order.
 */
#include "document/ProjectSettings.h"

#include "document/ProjectError.h"
#include "document/Values.h"

namespace tamsel {

namespace {

// The attribute names for the four values of "Ratings" and "Cat", where name i holds array slot i.
const QString kOrdinals[4] = {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"),
                              QStringLiteral("Four")};
const QString kGeneralNames[6] = {QStringLiteral("Title"), QStringLiteral("Author"),
                                  QStringLiteral("EMail"), QStringLiteral("Website"),
                                  QStringLiteral("Dist"),  QStringLiteral("Warnings")};

// The six General texts in their stored order; S is ProjectSettings, const or not.
template <typename S> auto generalFields(S& s) {
    // The pointers follow the order of kGeneralNames, so index i pairs an attribute name with its
    // field; a const S gives pointers to const.
    return std::array{&s.title, &s.author, &s.email, &s.website, &s.dist, &s.warnings};
}

// A null element gives an empty byte array rather than an error.
QByteArray base64Of(const XmlElement* e) {
    QByteArray bytes;
    if (e) Base64ElementToStream(*e, bytes);
    return bytes;
}

// Only attributes that are present overwrite a slot, so a missing "Three" keeps whatever into
// already held.
void readFour(const XmlElement* e, std::array<QString, 4>& into) {
    if (!e) return;
    for (int i = 0; i < 4; ++i)
        if (e->hasAttribute(kOrdinals[i])) into[size_t(i)] = TextAttr(*e, kOrdinals[i]);
}

void writeFour(XmlElement& e, const std::array<QString, 4>& values) {
    for (int i = 0; i < 4; ++i)
        SetTextAttr(e, kOrdinals[i], values[size_t(i)]);
}

void appendBase64(XmlElement& parent, const QString& name, const QByteArray& bytes) {
    SetBase64Text(*parent.appendChild(name), bytes);
}

} // namespace

ProjectSettings ProjectSettings::fromElement(const XmlElement& e) {
    ProjectSettings s;
    // When "General" is absent, the six texts and both note lists keep their defaults and nothing
    // throws.
    if (const XmlElement* general = e.firstChild(u"General")) {
        const auto fields = generalFields(s);
        for (int i = 0; i < 6; ++i) {
            // One missing attribute fails the whole read: a "General" that has Title through Dist
            // but no Warnings throws, naming "Warnings".
            if (!general->hasAttribute(kGeneralNames[i]))
                throw ProjectError(
                    QStringLiteral("The project's settings lack the \"%1\" property.").arg(kGeneralNames[i]));
            *fields[size_t(i)] = TextAttr(*general, kGeneralNames[i]);
        }
        s.projectNotes = Base64ElementToLines(general->firstChild(u"ProjectNotes"));
        s.authorBio = Base64ElementToLines(general->firstChild(u"AuthorBIO"));
    }
    s.authorsNotes = base64Of(e.firstChild(u"AuthorsNotes"));
    if (const XmlElement* rating = e.firstChild(u"FRating")) s.fictionRating = TextAttr(*rating, u"Rating");
    readFour(e.firstChild(u"Ratings"), s.ratings);
    readFour(e.firstChild(u"Cat"), s.categories);
    s.disclaimer = base64Of(e.firstChild(u"Disc"));
    if (const XmlElement* vars = e.firstChild(u"Variables")) {
        // Variables are numbered from 0, so Count 3 looks up Variable0 to Variable2. A missing one
        // is skipped, which leaves the list shorter than Count, and the next write numbers the
        // rest densely.
        const qint32 count = IntAttrOr(*vars, u"Count", 0);
        for (qint32 i = 0; i < count; ++i)
            if (const XmlElement* v = vars->firstChild(QStringLiteral("Variable") + QString::number(i)))
                s.variables.append({TextAttr(*v, u"Name"), TextAttr(*v, u"Value")});
    }
    if (const XmlElement* options = e.firstChild(u"GenOpt")) {
        s.logUser = BoolAttr(*options, u"LogUser");
        s.logWords = BoolAttr(*options, u"LogWords");
        s.overwriteExport = BoolAttr(*options, u"OverwriteExport");
    }
    return s;
}

std::unique_ptr<XmlElement> ProjectSettings::toElement() const {
    auto e = std::make_unique<XmlElement>(elementName());
    XmlElement* general = e->appendChild(QStringLiteral("General"));
    const auto fields = generalFields(*this);
    for (int i = 0; i < 6; ++i)
        SetTextAttr(*general, kGeneralNames[i], *fields[size_t(i)]);
    appendBase64(*general, QStringLiteral("ProjectNotes"), LinesToBytes(projectNotes));
    appendBase64(*general, QStringLiteral("AuthorBIO"), LinesToBytes(authorBio));
    appendBase64(*e, QStringLiteral("AuthorsNotes"), authorsNotes);
    SetTextAttr(*e->appendChild(QStringLiteral("FRating")), QStringLiteral("Rating"), fictionRating);
    writeFour(*e->appendChild(QStringLiteral("Ratings")), ratings);
    writeFour(*e->appendChild(QStringLiteral("Cat")), categories);
    appendBase64(*e, QStringLiteral("Disc"), disclaimer);
    XmlElement* vars = e->appendChild(QStringLiteral("Variables"));
    // Count always equals the number of Variable children written after it, numbered 0 to n-1,
    // which is what the read loop expects.
    vars->setAttribute(QStringLiteral("Count"), qint64(variables.size()));
    for (qsizetype i = 0; i < variables.size(); ++i) {
        XmlElement* v = vars->appendChild(QStringLiteral("Variable") + QString::number(i));
        SetTextAttr(*v, QStringLiteral("Name"), variables[i].name);
        SetTextAttr(*v, QStringLiteral("Value"), variables[i].value);
    }
    XmlElement* options = e->appendChild(QStringLiteral("GenOpt"));
    // The options are written as BoolText, the form that BoolAttr reads back in fromElement.
    options->setAttribute(QStringLiteral("LogUser"), BoolText(logUser));
    options->setAttribute(QStringLiteral("LogWords"), BoolText(logWords));
    options->setAttribute(QStringLiteral("OverwriteExport"), BoolText(overwriteExport));
    return e;
}

} // namespace tamsel
