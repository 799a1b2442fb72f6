/*
 * Reads the look-up hosts from settings and builds the query addresses. read puts each [Internet]
 * value through a pattern before it replaces the default, and LookupAddress fills fixed address
 * templates with those hosts and the encoded word. VendorHomePage accepts only a strictly parsed
 * http or https address and otherwise gives a fixed page.
 */
#include "aids/WebLookup.h"

#include "core/TextUtils.h"
#include "platform/IniFile.h"

#include <QRegularExpression>

namespace tamsel {

namespace {
const QString kSection = QStringLiteral("Internet");

bool isHostName(const QString& host) {
    static const QRegularExpression pattern(QStringLiteral(
        "^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$"));
    return host.size() <= 253 && pattern.match(host).hasMatch();
}

void readHost(const IniFile& ini, const QString& key, QString& host) {
    const QString value = ini.readString(kSection, key).trimmed();
    if (isHostName(value)) host = value;
}
} // namespace

LookupHosts LookupHosts::read(const IniFile& settings) {
    LookupHosts hosts;
    readHost(settings, QStringLiteral("DictionaryHost"), hosts.dictionary);
    readHost(settings, QStringLiteral("ThesaurusHost"), hosts.thesaurus);
    readHost(settings, QStringLiteral("SearchHost"), hosts.search);
    readHost(settings, QStringLiteral("EncyclopediaHost"), hosts.encyclopedia);
    static const QRegularExpression ei(QStringLiteral("^[A-Za-z0-9]{24}$"));
    const QString value = settings.readString(kSection, QStringLiteral("SearchEi")).trimmed();
    // Anything other than exactly 24 letters and digits after trimming, an empty value included,
    // keeps the default searchEi.
    if (ei.match(value).hasMatch()) hosts.searchEi = value;
    return hosts;
}

QString LookupAddress(LookupKind kind, const QString& word, const LookupHosts& hosts) {
    const QString encoded = UrlEncodeString(word);
    switch (kind) {
    case LookupKind::Dictionary:
        return QStringLiteral("http://%1/browse/%2?s=t").arg(hosts.dictionary, encoded);
    case LookupKind::Thesaurus:
        return QStringLiteral("http://%1/browse/%2?s=t").arg(hosts.thesaurus, encoded);
    case LookupKind::WebSearch:
        return QStringLiteral("https://%1/search?q=%2&ie=utf-8&oe=utf-8&gws_rd=cr&ei=%3")
            .arg(hosts.search, encoded, hosts.searchEi);
    case LookupKind::Encyclopedia:
        return QStringLiteral("https://%1/wiki/%2").arg(hosts.encyclopedia, encoded);
    }
    // Reached only for a LookupKind value outside the four enumerators.
    return {};
}

QUrl VendorHomePage(const IniFile& settings) {
    const QUrl configured(settings.readString(kSection, QStringLiteral("HomePage")).trimmed(),
                          QUrl::StrictMode);
    // An address with no scheme or any other scheme, such as ftp or file, falls back to the fixed
    // page.
    if (configured.isValid() &&
        (configured.scheme() == QLatin1String("https") || configured.scheme() == QLatin1String("http")))
        return configured;
    return QUrl(QStringLiteral("https://tamselduzu.example.org/"));
}

} // namespace tamsel
