// The version check, the update offer, the Updates page and its download, against a small
// HTTP server the test runs on 127.0.0.1.

#include "support/TestSupport.h"
#include "updates/HttpClient.h"
#include "updates/UpdateCheck.h"
#include "updates/UpdatesPage.h"
#include "updates/VersionInfo.h"
#include "updates/uNetAssets.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace tamsel;
using namespace tamsel::test;

namespace {

// Answers GET requests from a table of paths; a path marked to hang gets no answer at all.
class LocalHttpServer : public QObject {
  public:
    // One scripted reply: status and body for a path, or, with hang set, the request is recorded
    // but never answered, so the client can only time out.
    struct Answer {
        int status = 200;
        QByteArray body;
        bool hang = false;
    };
    // Keyed by request path, such as /TamselDUZU.html; a path not in the table gets 404 with a
    // small HTML body.
    QHash<QByteArray, Answer> answers;
    // Filled once per complete request, so a test can check how many requests were made and in
    // what order.
    QList<QByteArray> paths; // every request, in order
    QList<QByteArray> userAgents;

    LocalHttpServer() {
        if (!m_server.listen(QHostAddress::LocalHost)) qFatal("cannot listen on 127.0.0.1");
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
    }
    // Host and port as one string with the http scheme; the default 5000 ms timeout matches the
    // waits the tests use.
    VendorEndpoints vendor(int timeoutMs = 5000) const {
        return {QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()), QStringLiteral("http"), timeoutMs};
    }

  private:
    void serve(QTcpSocket* socket) {
        // Bytes pile up per socket until the blank line that ends the headers arrives, since a
        // request may come in several reads.
        QByteArray& request = m_pending[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        const QList<QByteArray> lines = request.split('\n');
        // The path is the second word of the request line, e.g. GET /TamselDUZU.html HTTP/1.1
        // gives /TamselDUZU.html.
        const QByteArray path = lines.first().split(' ').value(1);
        paths << path;
        for (const QByteArray& line : lines)
            if (line.toLower().startsWith("user-agent:")) userAgents << line.mid(11).trimmed();
        m_pending.remove(socket);
        const Answer answer = answers.value(path, Answer{404, "<html>Not here</html>"});
        // A hanging answer writes nothing and leaves the socket open, so the client sees silence
        // rather than an error.
        if (answer.hang) return;
        // Content-Length and Connection: close let the client know where the body ends; the reason
        // phrase X is never read.
        socket->write("HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nContent-Length: " +
                      QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
        socket->disconnectFromHost();
    }
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

// Counts every request the application makes through it.
class CountingNetwork : public QNetworkAccessManager {
  public:
    int requests = 0;

  protected:
    // Every request a QNetworkAccessManager sends passes through createRequest, so counting here
    // catches every request whether or not it reaches the network.
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override {
        ++requests;
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

// What the check did to the window.
struct WindowLog {
    QStringList splash;
    int splashHidden = 0;
    // Starts at our own version, so a test can tell whether the check changed the panel.
    QString statusPanel = QStringLiteral("1.2.1.60");
    QList<QUrl> opened;
    // Splash texts, hide count, panel text and opened URLs are logged; opening a URL reports
    // success, and the last hook returns nullptr.
    TUpdateCheck::Hooks hooks() {
        return {[this](const QString& t) { splash << t; }, [this] { ++splashHidden; },
                [this](const QString& t) { statusPanel = t; },
                [this](const QUrl& u) {
                    opened << u;
                    return true;
                },
                [] { return nullptr; }};
    }
};

const QString kOurs = QStringLiteral("1.2.1.60");

} // namespace

class TestUpdates : public QObject {
    Q_OBJECT
  private slots:
    void versionInfo_data();
    void versionInfo();
    void splitLines_data();
    void splitLines();
    void vendorAddresses_data();
    void vendorAddresses();
    void startupCheck_data();
    void startupCheck();
    void unansweredRequestTimesOutWithoutBlocking();
    void noHostMeansNoRequest();
    void aboutCheck_data();
    void aboutCheck();
    void downloadIsSavedNotRun();
    void failedDownloadKeepsThePreviousFile();
    void netAssetsTreeShowsItsPage();
};

void TestUpdates::versionInfo_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<quint64>("packed");
    QTest::addColumn<QString>("text");
    QTest::newRow("four parts") << "1.2.1.60" << Q_UINT64_C(0x000100020001003C) << "1.2.1.60";
    QTest::newRow("three parts") << "0.1.0" << Q_UINT64_C(0x0000000100000000) << "0.1.0.0";
    QTest::newRow("largest parts") << "65535.0.0.65535" << Q_UINT64_C(0xFFFF00000000FFFF)
                                   << "65535.0.0.65535";
    QTest::newRow("part too large") << "70000.1" << Q_UINT64_C(0) << "0.0.0.0";
    QTest::newRow("five parts") << "1.2.3.4.5" << Q_UINT64_C(0) << "0.0.0.0";
    QTest::newRow("not a version") << "beta" << Q_UINT64_C(0) << "0.0.0.0";
}

void TestUpdates::versionInfo() {
    QFETCH(QString, version);
    QFETCH(quint64, packed);
    QFETCH(QString, text);
    const TVersionInfo info(version);
    QCOMPARE(info.fileVersion(), packed);
    QCOMPARE(info.fileVersionText(), text);
}

void TestUpdates::splitLines_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("lines");
    // \r\n, a lone \r and a lone \n each end a line; a final line end adds no empty line, while an
    // inner blank line and trailing spaces are kept.
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\rc\nd") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("final line end") << QByteArray("1.2.1.60 \r\n") << QStringList{"1.2.1.60 "};
    QTest::newRow("blank line kept") << QByteArray("a\n\nb") << QStringList{"a", "", "b"};
    QTest::newRow("empty") << QByteArray() << QStringList{};
}

void TestUpdates::splitLines() {
    QFETCH(QByteArray, body);
    QFETCH(QStringList, lines);
    QCOMPARE(SplitLines(body), lines);
}

void TestUpdates::vendorAddresses_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("versionPage");
    // Section and key match regardless of case and the host is trimmed; the pages are https on
    // that host, with a port if one is given.
    QTest::newRow("host") << QByteArray("[internet]\r\nvendorhost= updates.example.com \r\n")
                          << "https://updates.example.com/TamselDUZU.html";
    QTest::newRow("host and port") << QByteArray("[Internet]\r\nVendorHost=example.com:8443\r\n")
                                   << "https://example.com:8443/TamselDUZU.html";
    // Anything beyond host[:port] leaves versionPage empty, yet configured() is still expected to
    // be true for these rows.
    QTest::newRow("a path is refused")
        << QByteArray("[Internet]\r\nVendorHost=example.com/evil?x=1\r\n") << "";
    QTest::newRow("a user is refused") << QByteArray("[Internet]\r\nVendorHost=me@example.com\r\n") << "";
    QTest::newRow("a scheme is refused")
        << QByteArray("[Internet]\r\nVendorHost=http://example.com\r\n") << "";
}

void TestUpdates::vendorAddresses() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, versionPage);
    TempProfile profile;
    QFile file(profile.file("TamselDUZU.settings"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings);
    file.close();
    const VendorEndpoints vendor = VendorEndpoints::fromSettings(file.fileName());
    QVERIFY(vendor.configured());
    QCOMPARE(vendor.versionPage().toString(), versionPage);
    if (!versionPage.isEmpty())
        QCOMPARE(vendor.installer().path(), QStringLiteral("/exe/TamselDUZU_Inst.exe"));
}

void TestUpdates::startupCheck_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("offered");
    const QStringList none, failed{"message: Unable to contact update server"};
    // The panel shows ours - theirs once a version is read. The comparison is on the text, so a
    // trailing blank counts as different and an older version is offered too. A version-like body
    // under status 404, an empty body or a blank first line is a failure.
    QTest::newRow("same version") << 200 << QByteArray("1.2.1.60\r\nNew: faster saves\r\n")
                                  << "1.2.1.60 - 1.2.1.60" << none << false;
    QTest::newRow("trailing blank differs")
        << 200 << QByteArray("1.2.1.60 \n") << "1.2.1.60 - 1.2.1.60 " << none << true;
    QTest::newRow("older version offered")
        << 200 << QByteArray("1.2.0.9") << "1.2.1.60 - 1.2.0.9" << none << true;
    QTest::newRow("error page is no version")
        << 404 << QByteArray("1.2.1.60\n<html>Not found</html>") << "1.2.1.60" << failed << true;
    QTest::newRow("server error") << 500 << QByteArray("oops") << "1.2.1.60" << failed << true;
    QTest::newRow("empty answer") << 200 << QByteArray() << "1.2.1.60" << failed << true;
    QTest::newRow("blank first line") << 200 << QByteArray("\n1.2.1.60") << "1.2.1.60" << failed << true;
}

void TestUpdates::startupCheck() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, panel);
    QFETCH(QStringList, messages);
    QFETCH(bool, offered);
    ScriptedDialogs dialogs;
    LocalHttpServer server;
    server.answers["/TamselDUZU.html"] = {status, body};
    WindowLog window;
    TUpdateCheck check(kOurs, server.vendor(), window.hooks());
    QSignalSpy checked(&check, &TUpdateCheck::checked);

    // CheckForUpdates returns at once with the splash shown; wait() then runs the event loop so
    // the local server can answer.
    check.CheckForUpdates();
    QCOMPARE(checked.size(), 0); // the answer comes later: the window was not held up
    QCOMPARE(window.splash, QStringList{"Checking Version On Internet"});
    QVERIFY(checked.wait(5000));
    QCOMPARE(server.paths, QList<QByteArray>{"/TamselDUZU.html"});
    QCOMPARE(server.userAgents.value(0),
             QByteArray("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:40.0) Gecko/20100101 Firefox/40.1"));
    QCOMPARE(window.statusPanel, panel);
    QCOMPARE(dialogs.asked, messages);
    // The splash is hidden through the hook only in the failure rows, where the message box is
    // shown.
    QCOMPARE(window.splashHidden, messages.isEmpty() ? 0 : 1);

    // A click anywhere on the status bar, here on one of its panels.
    QStatusBar bar;
    // The label is a child of the bar, so clicking it tests the rule that a click anywhere on the
    // bar, panels included, leads to the offer.
    auto* versionPanel = new QLabel(panel, &bar);
    bar.addPermanentWidget(versionPanel);
    bar.show();
    check.watchStatusBar(&bar);
    dialogs.asked.clear();
    QTest::mouseClick(versionPanel, Qt::LeftButton);
    if (offered) {
        QCOMPARE(dialogs.asked, QStringList{"message: Grab the Update"});
        QCOMPARE(window.opened, QList<QUrl>{server.vendor().homePage()});
    } else {
        QVERIFY(dialogs.asked.isEmpty());
        QVERIFY(window.opened.isEmpty());
    }
}

void TestUpdates::unansweredRequestTimesOutWithoutBlocking() {
    ScriptedDialogs dialogs;
    LocalHttpServer server;
    // hang set: the request is recorded but never answered, and a 300 ms timeout ends the check.
    server.answers["/TamselDUZU.html"] = {200, {}, true};
    WindowLog window;
    TUpdateCheck check(kOurs, server.vendor(300), window.hooks());
    QSignalSpy checked(&check, &TUpdateCheck::checked);
    int ticks = 0;
    QTimer ticker;
    // The 20 ms ticker counts event loop turns; more than two ticks while the server is silent
    // shows the wait did not block the loop.
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);

    check.CheckForUpdates();
    check.sbarClick(); // no answer yet: nothing to offer
    QVERIFY(dialogs.asked.isEmpty());
    QVERIFY(window.opened.isEmpty());
    QVERIFY(checked.wait(5000));
    QCOMPARE(server.paths.size(), 1);
    QVERIFY2(ticks > 2, "the event loop kept running while the server was silent");
    QCOMPARE(dialogs.asked, QStringList{"message: Unable to contact update server"});
    QCOMPARE(window.splashHidden, 1);
    // After a timeout no version is kept, so a later status bar click has nothing to offer.
    QVERIFY(check.LatestVersion.isEmpty());
}

void TestUpdates::noHostMeansNoRequest() {
    ScriptedDialogs dialogs;
    CountingNetwork network;
    WindowLog window;
    // A default VendorEndpoints has no host. The counting manager is shared by the check and the
    // page so that zero requests covers both.
    TUpdateCheck check(kOurs, VendorEndpoints{}, window.hooks(), &network);
    check.CheckForUpdates();
    check.sbarClick();

    TempProfile profile;
    UpdatesPage page(kOurs, VendorEndpoints{}, profile.path(), window.hooks().openUrl, &network);
    page.BitBtn2->click();
    // Called directly because the download button stays disabled until a check has found a
    // version; qWait(50) gives any queued work time to run.
    page.btnGetUpdateClick();
    QTest::qWait(50);

    QCOMPARE(network.requests, 0);
    QVERIFY(dialogs.asked.isEmpty());
    QVERIFY(window.splash.isEmpty());
    QCOMPARE(window.statusPanel, kOurs);
    QVERIFY(window.opened.isEmpty());
    QVERIFY(page.memUpdates->toPlainText().startsWith("No update server is configured"));
    QVERIFY(!QFile::exists(page.installerFile()));
}

void TestUpdates::aboutCheck_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("canDownload");
    // Up to date shows green with no download. A different version, here an older one, shows red
    // with a message and allows the download. An error status or a blank first line shows the
    // failure text, no colour and an empty online version.
    QTest::newRow("up to date") << 200 << QByteArray("1.2.1.60\r\nnotes") << "You're all up to date!"
                                << QStringList{} << QColor(Qt::darkGreen) << false;
    QTest::newRow("older on the site")
        << 200 << QByteArray("1.2.0.9\r\nRolled back the spell checker")
        << "1.2.0.9\nRolled back the spell checker"
        << QStringList{"message: Version Update\nLocal Version: 1.2.1.60\nSite Version: 1.2.0.9"}
        << QColor(Qt::red) << true;
    QTest::newRow("error status") << 503 << QByteArray("1.3.0.0") << "Unable to contact update server"
                                  << QStringList{} << QColor() << false;
    QTest::newRow("blank first line") << 200 << QByteArray("\n1.2.1.60") << "Unable to contact update server"
                                      << QStringList{} << QColor() << false;
}

void TestUpdates::aboutCheck() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, memo);
    QFETCH(QStringList, messages);
    QFETCH(QColor, colour);
    QFETCH(bool, canDownload);
    ScriptedDialogs dialogs;
    LocalHttpServer server;
    server.answers["/TamselDUZU.html"] = {status, body};
    TempProfile profile;
    UpdatesPage page(kOurs, server.vendor(), profile.path(), [](const QUrl&) { return true; });
    QCOMPARE(page.txtCurrVer->text(), kOurs);
    QCOMPARE(page.memUpdates->toPlainText(), QStringLiteral("Click \"Check Update\""));
    QVERIFY(!page.btnGetUpdate->isEnabled());
    QSignalSpy busy(&page, &UpdatesPage::busyChanged);
    QSignalSpy finished(&page, &UpdatesPage::finished);

    page.BitBtn2->click();
    // The check button is disabled while its request is in flight and is enabled again once
    // finished is emitted.
    QVERIFY(!page.BitBtn2->isEnabled()); // one check at a time
    QVERIFY(finished.wait(5000));
    QVERIFY(page.memUpdates->toPlainText().startsWith(memo));
    QCOMPARE(dialogs.asked, messages);
    QCOMPARE(page.btnGetUpdate->isEnabled(), canDownload);
    QVERIFY(page.BitBtn2->isEnabled());
    if (colour.isValid()) {
        // The online version field shows the body's first line, cut at the first \r.
        QCOMPARE(page.txtOnlineVer->text(), QString::fromLatin1(body.split('\r').first()));
        QCOMPARE(page.txtOnlineVer->palette().color(QPalette::Text), colour);
    } else {
        QVERIFY(page.txtOnlineVer->text().isEmpty());
    }
    // Busy for the request and not after it: the splash and the progress bar are let go.
    QCOMPARE(busy.size(), 2);
    QCOMPARE(busy[0], (QVariantList{true, QStringLiteral("Checking For Updates")}));
    QCOMPARE(busy[1].first().toBool(), false);
}

void TestUpdates::downloadIsSavedNotRun() {
    ScriptedDialogs dialogs;
    LocalHttpServer server;
    // The length 26 is given explicitly because the bytes contain a zero, where a char*
    // constructor would stop.
    const QByteArray installer("MZ\x90\0 pretend setup program", 26);
    server.answers["/TamselDUZU.html"] = {200, "1.3.0.0"};
    server.answers["/exe/TamselDUZU_Inst.exe"] = {200, installer};
    TempProfile profile;
    QList<QUrl> opened;
    UpdatesPage page(kOurs, server.vendor(), profile.path(), [&](const QUrl& u) {
        opened << u;
        return true;
    });
    QSignalSpy finished(&page, &UpdatesPage::finished);
    QSignalSpy busy(&page, &UpdatesPage::busyChanged);
    page.BitBtn2->click();
    QVERIFY(finished.wait(5000));
    page.btnGetUpdate->click();
    // Each wait() needs a new emission: the first finished comes from the check, the second from
    // the download.
    QVERIFY(finished.wait(5000));

    QCOMPARE(server.paths.last(), QByteArray("/exe/TamselDUZU_Inst.exe"));
    // busy[0] and busy[1] belong to the check; the download's busy state begins at index 2.
    QCOMPARE(busy[2], (QVariantList{true, QStringLiteral("Downloading Setup File")}));
    const QString file = profile.path() + "TamselDUZU_Inst.exe";
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), installer);
    // Shown, not started: the folder is opened, and the file cannot be run as it is.
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(profile.path())});
    // No execute bit for owner, group or other: the saved file cannot be started as it is.
    QVERIFY(!(saved.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
    const QString memo = page.memUpdates->toPlainText();
    QVERIFY(memo.contains(file));
    // The memo shows the saved path and the SHA-256 hex of the bytes, so the file can be checked
    // before it is run.
    QVERIFY(memo.contains(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex()));
    QCOMPARE(dialogs.asked.size(), 1); // the version message only
}

void TestUpdates::failedDownloadKeepsThePreviousFile() {
    ScriptedDialogs dialogs;
    LocalHttpServer server;
    server.answers["/TamselDUZU.html"] = {200, "1.3.0.0"};
    server.answers["/exe/TamselDUZU_Inst.exe"] = {404, "<html>gone</html>"};
    TempProfile profile;
    // A file from an earlier download sits where the new one would go; a failed download must
    // leave it exactly as it was.
    QFile previous(profile.path() + "TamselDUZU_Inst.exe");
    QVERIFY(previous.open(QIODevice::WriteOnly));
    previous.write("the installer from last time");
    previous.close();
    bool opened = false;
    // The lambda sets opened and returns true, so any attempt to show the folder is recorded.
    UpdatesPage page(kOurs, server.vendor(), profile.path(), [&](const QUrl&) { return opened = true; });
    QSignalSpy finished(&page, &UpdatesPage::finished);
    page.BitBtn2->click();
    QVERIFY(finished.wait(5000));
    // Cleared so that only the download's own message remains to compare.
    dialogs.asked.clear();
    page.btnGetUpdate->click();
    QVERIFY(finished.wait(5000));

    QCOMPARE(dialogs.asked,
             QStringList{"message: The download failed: The server answered with status 404."});
    QVERIFY(!opened);
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(previous.readAll(), QByteArray("the installer from last time"));
    QVERIFY(page.btnGetUpdate->isEnabled()); // it can be tried again
}

void TestUpdates::netAssetsTreeShowsItsPage() {
    TfrmNetAssets dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Internet Assets"));
    // Eight tree items and eight pages: selecting tree item N is expected to show page N of
    // nbMain.
    QCOMPARE(dialog.tvAsset->topLevelItemCount(), 8);
    QCOMPARE(dialog.nbMain->count(), 8);
    dialog.tvAsset->setCurrentItem(dialog.tvAsset->topLevelItem(2));
    QCOMPARE(dialog.nbMain->currentIndex(), 2);
    QCOMPARE(dialog.nbMain->currentWidget()->findChild<QLabel*>()->text(), QStringLiteral("Boiler Plates"));
    auto* list = dialog.nbMain->currentWidget()->findChild<QTreeWidget*>();
    QCOMPARE(list->topLevelItemCount(), 0);
    // The third page's list starts empty with its seventh column hidden.
    QVERIFY(list->isColumnHidden(6));
    QVERIFY(!dialog.btnCancel->isEnabled());
}

// QTEST_MAIN creates a widget application here, since these tests build labels, status bars and
// dialogs.
QTEST_MAIN(TestUpdates)
#include "tst_updates.moc"
