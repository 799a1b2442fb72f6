#pragma once

// The About dialog: a tree of five pages beside the page shown.

#include <QDialog>
#include <QUrl>
#include <functional>

class QLabel;
class QStackedWidget;
class QToolButton;
class QTreeWidget;

namespace tamsel {

class TfrmAbout : public QDialog {
    Q_OBJECT
  public:
    // homePage: where the Donations picture leads; openUrl: opens an address in the browser.
    TfrmAbout(const QUrl& homePage, std::function<void(const QUrl&)> openUrl, QWidget* parent = nullptr);

    QTreeWidget* tvPages;
    QStackedWidget* nbPages;
    QToolButton* imgDonate;

    // The "Updates" page, replacing the note that no update server is configured. Taken over.
    void setUpdatesPage(QWidget* page);
    // Shows the page of the selected tree item.
    void tvPagesClick();
    // The Donations picture: says where it leads, then opens the home page.
    void imgDonateClick();

  private:
    QUrl m_homePage;
    std::function<void(const QUrl&)> m_openUrl;
};

} // namespace tamsel
