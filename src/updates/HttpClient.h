#pragma once

// The vendor's web site and the two requests made to it. Requests are asynchronous (the window
// keeps working while one runs), give up after a timeout, and only a 200 answer counts: an
// error page is never taken for a version or an installer.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

namespace tamsel {

// Where the vendor's pages are. The host comes from [Internet] VendorHost of the settings
// file; without one nothing is ever requested.
struct VendorEndpoints {
    QString host;                             // "updates.example.com" or "host:port"
    QString scheme = QStringLiteral("https"); // tests talk plain HTTP to their own server
    int timeoutMs = 8000;                     // no data for this long: the request fails

    static VendorEndpoints fromSettings(const QString& settingsFile);

    bool configured() const { return !host.trimmed().isEmpty(); }
    // Invalid (empty) when the host is not a plain host name with an optional port.
    QUrl url(const QString& path) const;
    QUrl versionPage() const { return url(QStringLiteral("/TamselDUZU.html")); }
    QUrl installer() const { return url(QStringLiteral("/exe/TamselDUZU_Inst.exe")); }
    QUrl homePage() const { return url(QStringLiteral("/")); }
};

// Splits a body into lines at CR LF, CR or LF; a final line end adds no empty line.
QStringList SplitLines(const QByteArray& body);

// The version the vendor's version page publishes: its first line, kept exactly as sent.
// Empty when there is none (no answer, or a blank first line is no version either).
QString PublishedVersion(const QStringList& lines);

class HttpClient : public QObject {
    Q_OBJECT
  public:
    // network: the access manager to use (tests watch it); nullptr: one of its own.
    explicit HttpClient(int timeoutMs, QNetworkAccessManager* network = nullptr, QObject* parent = nullptr);

    // done(lines, error): the body's lines, or no lines and the reason.
    using LinesDone = std::function<void(const QStringList& lines, const QString& error)>;
    // done(error): empty when the file was written.
    using FileDone = std::function<void(const QString& error)>;

    // GETs address and hands its lines to done, on the GUI thread, after the call returned.
    void HttpGetLines(const QUrl& address, LinesDone done);
    // GETs address and writes the body to fileName (atomically: a failed download leaves what
    // was there). The file is never made executable.
    void HttpDownloadToFile(const QString& fileName, const QUrl& address, FileDone done);

    // The most a version page and an installer may hold.
    static constexpr qint64 kMaxPageBytes = 64 * 1024;
    static constexpr qint64 kMaxInstallerBytes = 512LL * 1024 * 1024;

  private:
    using BodyDone = std::function<void(const QByteArray& body, const QString& error)>;
    void get(const QUrl& address, qint64 maxBytes, BodyDone done);

    int m_timeoutMs;
    QNetworkAccessManager* m_network;
};

} // namespace tamsel
