/*
 * Shows the installed help pages as a topic tree, built from HelpTopics, beside a text browser
 * whose links this dialog follows itself. Tree clicks go through TreeView1Click to OpenPage, which
 * reads a page, shows it with resources resolved in the help folder, records it as current and
 * selects its topic. Clicked links go through IpHtmlPanel1HotClick, which hands the address to
 * openUrl, scrolls within the page or calls OpenPage. LoadBlankPage uses the same reading and
 * showing steps.
 */
#include "aids/uHelp.h"

#include "platform/Dialogs.h"
#include "session/Profile.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace tamsel {

namespace {
// Reads a page; throws nothing: the reason comes back in why.
bool readPage(const QString& path, QString& html, QString* why) {
    // The whole file is decoded as UTF-8; when the open fails, html is left untouched and the
    // file's error text goes to why if a place for it was given.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (why) *why = file.errorString();
        return false;
    }
    html = QString::fromUtf8(file.readAll());
    return true;
}

void showPage(QTextBrowser* view, const QString& html, const QString& folder) {
    // Pictures and relative links are resolved in the help folder.
    view->setSearchPaths({folder});
    view->document()->setMetaInformation(QTextDocument::DocumentUrl, QUrl::fromLocalFile(folder).toString());
    view->setHtml(html);
}
} // namespace

QString HelpFolder() {
    QString folder = FindDataFile(QStringLiteral("Help"));
    // The trailing slash lets callers append a file name directly, so a folder Help becomes Help/;
    // an empty result stays empty.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

const QList<HelpTopic>& HelpTopics() {
    // The list is built once, on the first call. Each caption doubles as a page file name, so
    // "Index", the first row, opens Index.html when the help window starts.
    static const QList<HelpTopic> topics = {
        {QStringLiteral("Index"), {}},
        {QStringLiteral("Working With Projects"),
         {QStringLiteral("Blank Documents"), QStringLiteral("From Templates"), QStringLiteral("From Wizard"),
          QStringLiteral("Importing To New Projects")}},
        {QStringLiteral("Editors"),
         {QStringLiteral("Project"), QStringLiteral("Characters"), QStringLiteral("Locations"),
          QStringLiteral("Items"), QStringLiteral("Notes Master"), QStringLiteral("Submissions"),
          QStringLiteral("Reviews"), QStringLiteral("Properties")}},
        {QStringLiteral("Exporting"),
         {QStringLiteral("To RTF"), QStringLiteral("To HTML"), QStringLiteral("To LaTeX"),
          QStringLiteral("To Text")}},
        {QStringLiteral("Item3"), {}},
        {QStringLiteral("Item4"), {}},
        {QStringLiteral("Item5"), {}},
        {QStringLiteral("Item14"), {}},
        {QStringLiteral("Item15"), {}},
        {QStringLiteral("Item21"), {}},
    };
    return topics;
}

bool LoadBlankPage(QTextBrowser* view, const QString& helpFolder) {
    QString html;
    const QString path = helpFolder + QStringLiteral("Blank.html");
    // The empty check comes first because an empty folder would turn path into a bare
    // "Blank.html", looked up relative to the working directory.
    if (helpFolder.isEmpty() || !QFileInfo::exists(path) || !readPage(path, html, nullptr)) {
        view->setPlainText(QObject::tr("Missing blank.html from installation directory!"));
        return false;
    }
    showPage(view, html, helpFolder);
    return true;
}

TfrmHelp::TfrmHelp(const QString& helpFolder, std::function<void(const QUrl&)> openUrl, QWidget* parent)
    : QDialog(parent), m_folder(helpFolder), m_openUrl(std::move(openUrl)) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(tr("Quillary - Help System"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* layout = new QHBoxLayout(this);
    auto* split = new QSplitter(this);
    TreeView1 = new QTreeWidget(split);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->header()->hide();
    for (const HelpTopic& topic : HelpTopics()) {
        auto* item = new QTreeWidgetItem(TreeView1, {topic.caption});
        for (const QString& child : topic.children)
            new QTreeWidgetItem(item, {child});
    }
    TreeView1->expandAll();
    IpHtmlPanel1 = new QTextBrowser(split);
    IpHtmlPanel1->setObjectName(QStringLiteral("IpHtmlPanel1"));
    // Links are ours to follow: help pages here, web addresses in the browser.
    IpHtmlPanel1->setOpenLinks(false);
    QFont font = IpHtmlPanel1->font();
    font.setPointSize(12);
    IpHtmlPanel1->document()->setDefaultFont(font);
    split->addWidget(TreeView1);
    split->addWidget(IpHtmlPanel1);
    split->setStretchFactor(1, 1);
    split->setSizes({220, 680});
    layout->addWidget(split);
    resize(940, 640);

    // Both clicking and activating a row open its topic; moving the current row with the arrow
    // keys alone does not, because currentItemChanged is not connected.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1Click(); });
    connect(TreeView1, &QTreeWidget::itemActivated, this, [this] { TreeView1Click(); });
    connect(IpHtmlPanel1, &QTextBrowser::anchorClicked, this, &TfrmHelp::IpHtmlPanel1HotClick);

    // setCurrentItem does not emit itemClicked, so the first page is opened by calling
    // TreeView1Click directly.
    TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    TreeView1Click();
}

void TfrmHelp::TreeView1Click() {
    QTreeWidgetItem* item = TreeView1->currentItem();
    if (!item) return;
    const QString path = m_folder + item->text(0) + QStringLiteral(".html");
    if (QFileInfo::exists(path))
        OpenPage(path);
    else
        Dialogs().message(this, path + QStringLiteral("\n\r") + tr("File Missing"));
}

bool TfrmHelp::OpenPage(const QString& path) {
    QString html, why;
    if (!readPage(path, html, &why)) {
        Dialogs().error(this, tr("Unable to open HTML file") + QStringLiteral("\n\n") + tr("HTML File: ") +
                                  path + QStringLiteral("\r\n") + tr("Error: ") + why);
        return false;
    }
    showPage(IpHtmlPanel1, html, m_folder);
    // m_current changes only after a successful read, so a failed open keeps the previous page
    // both on screen and as the page that links are compared against.
    m_current = path;
    // A link to another topic selects that topic in the tree too.
    if (QTreeWidgetItem* topic = findTopic(QFileInfo(path).completeBaseName());
        topic && topic != TreeView1->currentItem()) {
        // The topic is found by the file name without its last extension, so "To RTF.html" gives
        // "To RTF"; with the tree's signals blocked, the selection moves without emitting
        // anything.
        const QSignalBlocker quiet(TreeView1);
        TreeView1->setCurrentItem(topic);
    }
    return true;
}

void TfrmHelp::IpHtmlPanel1HotClick(const QUrl& link) {
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
        scheme == QLatin1String("mailto")) {
        if (m_openUrl) m_openUrl(link);
        return;
    }
    QString target = link.isLocalFile() ? link.toLocalFile() : link.path();
    // A link with no path, such as "#part", or one naming the shown page's file, such as
    // "Editors.html#part" while Editors.html is current, only scrolls to its fragment.
    if (target.isEmpty() || target == QFileInfo(m_current).fileName()) {
        if (!link.fragment().isEmpty()) IpHtmlPanel1->scrollToAnchor(link.fragment());
        return;
    }
    if (QFileInfo(target).isRelative()) target = m_folder + target;
    // The fragment is scrolled to only when OpenPage succeeded; a failed open has already been
    // reported.
    if (OpenPage(target) && !link.fragment().isEmpty()) IpHtmlPanel1->scrollToAnchor(link.fragment());
}

QTreeWidgetItem* TfrmHelp::findTopic(const QString& caption) const {
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->text(0) == caption) return *it;
    return nullptr;
}

} // namespace tamsel
