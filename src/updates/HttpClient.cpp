/*
 * Builds vendor URLs from the settings file and performs GET requests whose outcome reaches a
 * callback. get is the shared core: it caps the body size, maps each failure to a translated
 * message, and calls its callback with either a body or an error. HttpGetLines splits the body
 * into lines, and HttpDownloadToFile writes it to disk through AtomicWrite. SplitLines and
 * PublishedVersion reduce a version page to its first line.
 */
#include "updates/HttpClient.h"

#include "core/AtomicWrite.h"
#include "platform/IniFile.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace tamsel {

namespace {
// The header the vendor's site has always been asked with.
const char kUserAgent[] = "Mozilla/5.0 (Windows NT 6.1; WOW64; rv:40.0) Gecko/20100101 Firefox/40.1";
} // namespace

VendorEndpoints VendorEndpoints::fromSettings(const QString& settingsFile) {
    VendorEndpoints endpoints;
    endpoints.host =
        IniFile(settingsFile).readString(QStringLiteral("Internet"), QStringLiteral("VendorHost")).trimmed();
    return endpoints;
}

QUrl VendorEndpoints::url(const QString& path) const {
    QUrl address;
    address.setScheme(scheme);
    // The trimmed host is parsed strictly as an authority. The check below requires the parsed
    // authority to equal that host lower-cased, so "Host:8080" passes as "host:8080", while
    // anything parsed differently yields an empty QUrl.
    address.setAuthority(host.trimmed(), QUrl::StrictMode);
    address.setPath(path);
    // Only a host (and port): a setting must not smuggle in a user, a path or a query.
    if (!address.isValid() || address.host().isEmpty() || !address.userInfo().isEmpty() ||
        address.authority() != host.trimmed().toLower())
        return {};
    return address;
}

QStringList SplitLines(const QByteArray& body) {
    QString text = QString::fromUtf8(body);
    // CR LF is replaced first so it becomes one line end rather than two, and lone CRs then become
    // LF. For "a\r\nb\r" the text becomes "a\nb\n", the final LF is chopped, and the result is [a,
    // b].
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty body gives no lines rather than one empty line.
    if (text.isEmpty()) return {};
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.split(QLatin1Char('\n'));
}

QString PublishedVersion(const QStringList& lines) {
    // A whitespace-only first line counts as no version, but a non-blank first line is returned
    // untrimmed.
    if (lines.isEmpty() || lines.first().trimmed().isEmpty()) return {};
    return lines.first();
}

HttpClient::HttpClient(int timeoutMs, QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), m_timeoutMs(timeoutMs),
      m_network(network ? network : new QNetworkAccessManager(this)) {}

void HttpClient::get(const QUrl& address, qint64 maxBytes, BodyDone done) {
    if (!address.isValid()) {
        // Still after the call returns, as every answer is.
        QMetaObject::invokeMethod(
            this, [done] { done({}, tr("The update server's address is not valid.")); },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(address);
    request.setRawHeader("User-Agent", kUserAgent);
    request.setTransferTimeout(m_timeoutMs);
    // Redirects are followed only where they stay as safe (never from HTTPS to HTTP).
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    // This flag is shared by the two lambdas. The progress handler sets it before aborting, so the
    // finished handler can tell an oversize abort apart from other cancellations.
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [reply, maxBytes, tooLarge](qint64 received, qint64) {
                // received counts the bytes so far, and the flag makes the abort happen only once
                // even if more progress arrives.
                if (received > maxBytes && !*tooLarge) {
                    *tooLarge = true;
                    reply->abort();
                }
            });
    connect(reply, &QNetworkReply::finished, this, [reply, done, tooLarge] {
        // deleteLater keeps the reply usable for the rest of this handler.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // This is checked before the error code, because the abort also reports
        // OperationCanceledError.
        if (*tooLarge) return done({}, tr("The server sent more than was expected."));
        if (reply->error() == QNetworkReply::OperationCanceledError ||
            reply->error() == QNetworkReply::TimeoutError)
            return done({}, tr("The server did not answer in time."));
        // A status of 0 means no HTTP answer arrived, so Qt's own error text is used; an HTTP
        // error status falls through to the next check instead.
        if (reply->error() != QNetworkReply::NoError && status == 0) return done({}, reply->errorString());
        // Any status other than 200, including 204, is a failure.
        if (status != 200) return done({}, tr("The server answered with status %1.").arg(status));
        done(reply->readAll(), {});
    });
}

void HttpClient::HttpGetLines(const QUrl& address, LinesDone done) {
    get(address, kMaxPageBytes, [done](const QByteArray& body, const QString& error) {
        if (!error.isEmpty()) return done({}, error);
        const QStringList lines = SplitLines(body);
        // A body that holds nothing, or only one line end, gives no lines and this error.
        done(lines, lines.isEmpty() ? tr("The server's answer was empty.") : QString());
    });
}

void HttpClient::HttpDownloadToFile(const QString& fileName, const QUrl& address, FileDone done) {
    get(address, kMaxInstallerBytes, [fileName, done](const QByteArray& body, const QString& error) {
        if (!error.isEmpty()) return done(error);
        // An empty body is refused before writing, so it never replaces an existing file.
        if (body.isEmpty()) return done(tr("The server sent an empty file."));
        QString writeError;
        if (!AtomicWrite(fileName, body, &writeError))
            return done(tr("Could not write %1: %2").arg(fileName, writeError));
        done({});
    });
}

} // namespace tamsel
