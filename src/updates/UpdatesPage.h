#pragma once

// The About dialog's "Updates" page: the running version, a check against the vendor's
// version page, and the download of the installer into the profile folder. A downloaded
// installer is never started: its folder is shown, with its SHA-256 sum to compare with the
// one the vendor publishes before anyone runs it.

#include "updates/HttpClient.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tamsel {

class UpdatesPage : public QWidget {
    Q_OBJECT
  public:
    // profileFolder ends with '/'; openUrl shows a folder or page (the desktop's handler).
    UpdatesPage(const QString& currentVersion, const VendorEndpoints& vendor, const QString& profileFolder,
                std::function<bool(const QUrl&)> openUrl, QNetworkAccessManager* network = nullptr,
                QWidget* parent = nullptr);

    QLineEdit* txtCurrVer;
    QLineEdit* txtOnlineVer;
    QPlainTextEdit* memUpdates;
    QPushButton* BitBtn2;      // "&Check Update"
    QPushButton* btnGetUpdate; // "Get Update"
    QProgressBar* pbBusy;

    void BitBtn2Click();
    void btnGetUpdateClick();
    // Where the installer is saved.
    QString installerFile() const;

  signals:
    // A request starts (with what it does) or ends; the window may show it in its splash and
    // status bar as well.
    void busyChanged(bool busy, const QString& text);
    // The check's or the download's answer is shown.
    void finished();

  private:
    void setBusy(bool busy, const QString& text = {});
    void colourOnlineVersion(const QColor& color);

    VendorEndpoints m_vendor;
    QString m_profileFolder;
    std::function<bool(const QUrl&)> m_openUrl;
    HttpClient m_http;
};

} // namespace tamsel
