#pragma once

// Looking up a word on public web sites: the query addresses of the four look-ups. The hosts
// are settings ([Internet] in the settings file), so a writer can point a look-up at another
// site that takes the same path and query.

#include <QString>
#include <QUrl>

namespace tamsel {

class IniFile;

enum class LookupKind { Dictionary, Thesaurus, WebSearch, Encyclopedia };

struct LookupHosts {
    QString dictionary = QStringLiteral("www.dictionary.com");
    QString thesaurus = QStringLiteral("www.thesaurus.com");
    QString search = QStringLiteral("www.google.com");
    QString encyclopedia = QStringLiteral("en.wikipedia.org");
    // The web search's fixed "ei" value: 24 characters.
    QString searchEi = QStringLiteral("TamselDUZUlookupWordsAid");

    // The [Internet] keys DictionaryHost, ThesaurusHost, SearchHost, EncyclopediaHost and
    // SearchEi; a missing key, or a value that is not a plain host name (or, for SearchEi, not
    // 24 letters and digits), keeps the default, so a setting can never turn the address into
    // another path or site.
    static LookupHosts read(const IniFile& settings);
};

// The query address, its word encoded with UrlEncode (a space as "+").
QString LookupAddress(LookupKind kind, const QString& word, const LookupHosts& hosts);

// The program's home page: [Internet] HomePage when it is an http(s) address.
QUrl VendorHomePage(const IniFile& settings);

} // namespace tamsel
