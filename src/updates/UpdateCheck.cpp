/*
 * Runs the start-up version request and turns its answer into either a status bar text or a
 * message, then reacts to clicks on the status bar. m_checking is true from the request until its
 * callback runs. sbarClick uses m_checking together with LatestVersion to decide whether to offer
 * the update.
 */
#include "updates/UpdateCheck.h"

#include "platform/Dialogs.h"

#include <QEvent>
#include <QStatusBar>

namespace tamsel {

TUpdateCheck::TUpdateCheck(const QString& currentVersion, const VendorEndpoints& vendor, Hooks hooks,
                           QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), CurrentVersion(currentVersion), m_vendor(vendor), m_hooks(std::move(hooks)),
      m_http(vendor.timeoutMs, network) {}

void TUpdateCheck::CheckForUpdates() {
    if (!m_vendor.configured()) return;
    m_hooks.splashStatus(tr("Checking Version On Internet"));
    m_checking = true;
    // The error text is ignored, since an empty PublishedVersion covers every failure.
    m_http.HttpGetLines(m_vendor.versionPage(), [this](const QStringList& lines, const QString&) {
        m_checking = false;
        const QString published = PublishedVersion(lines);
        if (published.isEmpty()) {
            m_hooks.hideSplash();
            Dialogs().message(m_hooks.dialogParent(), tr("Unable to contact update server"));
        } else {
            // LatestVersion is set only on success. After a failure it stays empty, and a later
            // click still offers the update because empty differs from CurrentVersion.
            LatestVersion = published;
            m_hooks.showResult(CurrentVersion + QStringLiteral(" - ") + LatestVersion);
        }
        emit checked();
    });
}

void TUpdateCheck::sbarClick() {
    // Before the answer there is nothing to offer yet.
    if (!m_vendor.configured() || m_checking || LatestVersion == CurrentVersion) return;
    Dialogs().message(m_hooks.dialogParent(), tr("Grab the Update"));
    m_hooks.openUrl(m_vendor.homePage());
}

void TUpdateCheck::watchStatusBar(QStatusBar* bar) {
    bar->installEventFilter(this);
}

bool TUpdateCheck::eventFilter(QObject* watched, QEvent* event) {
    // The panels let clicks through to the bar, so one filter sees them all.
    if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QStatusBar*>(watched)) sbarClick();
    // The event is passed on, so the status bar still handles the click itself.
    return QObject::eventFilter(watched, event);
}

} // namespace tamsel
