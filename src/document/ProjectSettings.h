#pragma once

#include "document/XmlElement.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace tamsel {

struct ProjectVariable {
    QString name;
    QString value;
    bool operator==(const ProjectVariable&) const = default;
};

// The record "Settings": the project's descriptive properties, its variables and three
// general options. Notes and the biography are kept as plain lines (their formatting is not
// stored); the author's notes and the disclaimer are RTF.
struct ProjectSettings {
    QString title, author, email, website, dist, warnings;
    QStringList projectNotes;
    QStringList authorBio;
    QByteArray authorsNotes; // RTF
    QString fictionRating;
    std::array<QString, 4> ratings{QStringLiteral("Relevance"), QStringLiteral("Tension"),
                                   QStringLiteral("Humour"), QStringLiteral("Quality")};
    std::array<QString, 4> categories;
    QByteArray disclaimer; // RTF
    QList<ProjectVariable> variables;
    bool logUser = false, logWords = false, overwriteExport = false;

    static QString elementName() { return QStringLiteral("Settings"); }
    // Throws ProjectError when General lacks one of its six attributes or a variable count is
    // not an integer; the other parts are optional and keep their defaults when missing.
    static ProjectSettings fromElement(const XmlElement& e);
    std::unique_ptr<XmlElement> toElement() const;
};

} // namespace tamsel
