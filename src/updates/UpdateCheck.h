#pragma once

// The start-up version check and the status bar's update offer. The check asks the vendor's
// version page once; its first line is the published version, compared as text with the
// running one (any difference is offered: the site's version is the one to have).

#include "updates/HttpClient.h"

#include <QObject>
#include <functional>

class QStatusBar;
class QWidget;

namespace tamsel {

class TUpdateCheck : public QObject {
    Q_OBJECT
  public:
    // What the check needs from the window.
    struct Hooks {
        std::function<void(const QString&)> splashStatus; // a note in the start-up window
        std::function<void()> hideSplash;                 // so a message can be seen
        std::function<void(const QString&)> showResult;   // the status bar's version panel
        std::function<bool(const QUrl&)> openUrl;         // the default browser
        std::function<QWidget*()> dialogParent;
    };

    TUpdateCheck(const QString& currentVersion, const VendorEndpoints& vendor, Hooks hooks,
                 QNetworkAccessManager* network = nullptr, QObject* parent = nullptr);

    // Starts the check; returns at once. Without a vendor host nothing is requested and
    // nothing is said.
    void CheckForUpdates();
    // A click on the status bar: when the published version differs from ours (or the check
    // found none), say so and open the vendor's home page. Nothing without a vendor host or
    // while the check waits for its answer.
    void sbarClick();
    // Clicks anywhere on bar call sbarClick.
    void watchStatusBar(QStatusBar* bar);

    const QString CurrentVersion;
    // The first line of the version page; empty until a check has succeeded.
    QString LatestVersion;

  signals:
    // The check's answer arrived (or it failed).
    void checked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    VendorEndpoints m_vendor;
    Hooks m_hooks;
    bool m_checking = false;
    HttpClient m_http;
};

} // namespace tamsel
