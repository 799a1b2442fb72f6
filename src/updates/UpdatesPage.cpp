/*
 * Builds the Updates page: two read-only version fields, a text area for the server's output, a
 * busy bar and two buttons. Check Update fetches the version page, shows its lines and the first
 * of them, and enables Get Update when that first line differs from the current version. Get
 * Update downloads the installer into the profile folder and shows its SHA-256. setBusy brackets
 * each request, and the busyChanged and finished signals let the window follow progress.
 */
#include "updates/UpdatesPage.h"

#include "platform/Dialogs.h"
#include "updates/TitleLabel.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamsel {

namespace {
QString sha256Of(const QString& path) {
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Returns empty when the file cannot be opened or read; otherwise the sum is given as
    // lower-case hex.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return {};
    return QString::fromLatin1(hash.result().toHex());
}
} // namespace

UpdatesPage::UpdatesPage(const QString& currentVersion, const VendorEndpoints& vendor,
                         const QString& profileFolder, std::function<bool(const QUrl&)> openUrl,
                         QNetworkAccessManager* network, QWidget* parent)
    : QWidget(parent), m_vendor(vendor), m_profileFolder(profileFolder), m_openUrl(std::move(openUrl)),
      m_http(vendor.timeoutMs, network) {
    setObjectName(QStringLiteral("pgUpdates"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NewTitleLabel(tr("Updates"), this));

    auto* versions = new QFormLayout;
    // The current version is kept only in this field, and BitBtn2Click reads it back for the
    // comparison.
    txtCurrVer = new QLineEdit(currentVersion, this);
    txtCurrVer->setObjectName(QStringLiteral("txtCurrVer"));
    txtCurrVer->setReadOnly(true);
    txtOnlineVer = new QLineEdit(this);
    txtOnlineVer->setObjectName(QStringLiteral("txtOnlineVer"));
    txtOnlineVer->setReadOnly(true);
    versions->addRow(tr("Your Version:"), txtCurrVer);
    versions->addRow(tr("Online Version:"), txtOnlineVer);
    layout->addLayout(versions);

    memUpdates = new QPlainTextEdit(QStringLiteral("Click \"Check Update\""), this);
    memUpdates->setObjectName(QStringLiteral("memUpdates"));
    memUpdates->setReadOnly(true);
    layout->addWidget(memUpdates, 1);

    auto* buttons = new QHBoxLayout;
    pbBusy = new QProgressBar(this);
    pbBusy->setObjectName(QStringLiteral("pbBusy"));
    pbBusy->setTextVisible(false);
    // A 0..0 range makes the bar show activity without a percentage.
    pbBusy->setRange(0, 0);
    pbBusy->setMaximumWidth(160);
    pbBusy->setVisible(false);
    buttons->addWidget(pbBusy);
    buttons->addStretch();
    BitBtn2 = new QPushButton(tr("&Check Update"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    btnGetUpdate = new QPushButton(tr("Get Update"), this);
    btnGetUpdate->setObjectName(QStringLiteral("btnGetUpdate"));
    // The button stays disabled until a check finds a differing version.
    btnGetUpdate->setEnabled(false);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(btnGetUpdate);
    layout->addLayout(buttons);

    connect(BitBtn2, &QPushButton::clicked, this, &UpdatesPage::BitBtn2Click);
    connect(btnGetUpdate, &QPushButton::clicked, this, &UpdatesPage::btnGetUpdateClick);
}

QString UpdatesPage::installerFile() const {
    // The folder and file name are joined without a separator, so the folder must end in one for
    // the file to land inside it.
    return m_profileFolder + QStringLiteral("TamselDUZU_Inst.exe");
}

void UpdatesPage::setBusy(bool busy, const QString& text) {
    pbBusy->setVisible(busy);
    // One request at a time; the rest of the window stays usable.
    BitBtn2->setEnabled(!busy);
    // Leaving the busy state does not re-enable Get Update; each caller decides that itself.
    if (busy) btnGetUpdate->setEnabled(false);
    emit busyChanged(busy, text);
}

void UpdatesPage::colourOnlineVersion(const QColor& color) {
    QPalette p = txtOnlineVer->palette();
    p.setColor(QPalette::Text, color);
    txtOnlineVer->setPalette(p);
}

void UpdatesPage::BitBtn2Click() {
    if (!m_vendor.configured()) {
        memUpdates->setPlainText(tr("No update server is configured, so there is nothing to check.\n"
                                    "Its host name goes under [Internet] VendorHost in the settings file."));
        emit finished();
        return;
    }
    setBusy(true, tr("Checking For Updates"));
    // The version is read before the request, so the comparison uses the value shown when the
    // check began.
    const QString local = txtCurrVer->text();
    m_http.HttpGetLines(m_vendor.versionPage(), [this, local](const QStringList& lines,
                                                              const QString& error) {
        setBusy(false);
        const QString site = PublishedVersion(lines);
        // An empty first line or any failure clears the online field, so an older result is not
        // left showing.
        if (site.isEmpty()) {
            txtOnlineVer->clear();
            memUpdates->setPlainText(tr("Unable to contact update server") + QStringLiteral("\n") + error);
            emit finished();
            return;
        }
        txtOnlineVer->setText(site);
        // The whole page is shown first; on a match it is replaced by the up-to-date note a few
        // lines below.
        memUpdates->setPlainText(lines.join(QLatin1Char('\n')));
        // The versions are compared as text, so "1.2" and "1.2.0" differ and are offered as an
        // update.
        if (local != site) {
            colourOnlineVersion(Qt::red);
            btnGetUpdate->setEnabled(true);
            Dialogs().message(this, tr("Version Update") + QStringLiteral("\n") + tr("Local Version: ") +
                                        local + QStringLiteral("\n") + tr("Site Version: ") + site);
        } else {
            memUpdates->setPlainText(tr("You're all up to date!"));
            colourOnlineVersion(Qt::darkGreen);
        }
        emit finished();
    });
}

void UpdatesPage::btnGetUpdateClick() {
    if (!m_vendor.configured()) return;
    setBusy(true, tr("Downloading Setup File"));
    const QString file = installerFile();
    m_http.HttpDownloadToFile(file, m_vendor.installer(), [this, file](const QString& error) {
        setBusy(false);
        btnGetUpdate->setEnabled(true); // a failed download can be tried again
        if (!error.isEmpty()) {
            // The message is appended, so the check's text above it stays visible.
            memUpdates->appendPlainText(QStringLiteral("\n") + tr("The download failed: ") + error);
            Dialogs().message(this, tr("The download failed: ") + error);
            emit finished();
            return;
        }
        // Never started from here: a file fetched from the network is checked by its user first.
        memUpdates->appendPlainText(
            QStringLiteral("\n") +
            tr("The installer was saved as %1\nSHA-256: %2\n"
               "Before running it, compare this sum with the one on the vendor's web site "
               "(sha256sum %3 shows it again).")
                .arg(file, sha256Of(file), QFileInfo(file).fileName()));
        // The profile folder is handed to openUrl so the user can find the saved installer there.
        m_openUrl(QUrl::fromLocalFile(m_profileFolder));
        emit finished();
    });
}

} // namespace tamsel
