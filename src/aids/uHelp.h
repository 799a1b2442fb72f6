#pragma once

// The help window: a topic tree beside an HTML view of the installed help pages, one page per
// topic named after its caption ("To RTF" opens "To RTF.html"). The same folder holds the
// welcome page the main window shows when no node is open.

#include <QDialog>
#include <QUrl>
#include <functional>

class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace tamsel {

// The installed help folder ("Help" next to the program, or in ../share/tamselduzu/), ending
// with '/'; empty when there is none.
QString HelpFolder();

// The topics in tree order: a caption, and the captions of its children.
struct HelpTopic {
    QString caption;
    QStringList children;
};
const QList<HelpTopic>& HelpTopics();

// Shows helpFolder's "Blank.html" in view, its pictures and links resolved in that folder;
// without the page, view says so. True when the page was shown.
bool LoadBlankPage(QTextBrowser* view, const QString& helpFolder);

class TfrmHelp : public QDialog {
    Q_OBJECT
  public:
    // openUrl: opens a web address in the browser.
    TfrmHelp(const QString& helpFolder, std::function<void(const QUrl&)> openUrl, QWidget* parent = nullptr);

    QTreeWidget* TreeView1;
    QTextBrowser* IpHtmlPanel1;

    // Opens the selected topic's page, or reports its missing file.
    void TreeView1Click();
    // Follows a link: another help page (relative to the help folder), a place in this page,
    // or a web address (the browser).
    void IpHtmlPanel1HotClick(const QUrl& link);
    // Shows an HTML file; a file that cannot be read is reported. True when shown.
    bool OpenPage(const QString& path);
    // The page shown last.
    QString currentPage() const { return m_current; }

  private:
    QTreeWidgetItem* findTopic(const QString& caption) const;

    QString m_folder;
    QString m_current;
    std::function<void(const QUrl&)> m_openUrl;
};

} // namespace tamsel
