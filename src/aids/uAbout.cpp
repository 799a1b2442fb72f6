/*
 * Builds the About dialog as a fixed-width tree of page captions beside a stacked widget, where
 * each tree row is also the index of its page in the stack. textPage makes the rich-text pages.
 * Link clicks on the Links page and the Donations button both go through the openUrl callback
 * given at construction, so nothing opens when that callback is empty. setUpdatesPage swaps the
 * fifth page in place and keeps the row-to-index match.
 */
#include "aids/uAbout.h"

#include "aids/AidsIcons.h"

#include "platform/Dialogs.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tamsel {

namespace {
// Every text page is a wrapping rich-text label, aligned top-left with a 16-pixel margin, so
// headings and lists in the translated HTML render formatted.
QLabel* textPage(const QString& html, QWidget* parent) {
    auto* label = new QLabel(html, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    label->setTextFormat(Qt::RichText);
    label->setMargin(16);
    return label;
}

struct Link {
    const char* caption;
    const char* address;
};
// Captions are only marked for translation here, in the dialog's context, so the tr(link.caption)
// call in the constructor can find their translations at run time; addresses are never translated.
const Link kLinks[] = {
    {QT_TRANSLATE_NOOP("tamsel::TfrmAbout", "Qt, the toolkit the windows are built with"),
     "https://www.qt.io/"},
    {QT_TRANSLATE_NOOP("tamsel::TfrmAbout", "zlib, which compresses the project files"), "https://zlib.net/"},
    {QT_TRANSLATE_NOOP("tamsel::TfrmAbout", "libdeflate, which opens them quickly"),
     "https://github.com/ebiggers/libdeflate"},
    {QT_TRANSLATE_NOOP("tamsel::TfrmAbout", "Expat, which reads their XML"), "https://libexpat.github.io/"},
    {QT_TRANSLATE_NOOP("tamsel::TfrmAbout", "SCOWL, the word lists behind the spell checker"),
     "http://wordlist.aspell.net/"},
};
} // namespace

TfrmAbout::TfrmAbout(const QUrl& homePage, std::function<void(const QUrl&)> openUrl, QWidget* parent)
    : QDialog(parent), m_homePage(homePage), m_openUrl(std::move(openUrl)) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Tamsel DUZU"));
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    tvPages = new QTreeWidget(this);
    tvPages->setObjectName(QStringLiteral("tvPages"));
    tvPages->header()->hide();
    tvPages->setRootIsDecorated(false);
    tvPages->setFixedWidth(150);
    nbPages = new QStackedWidget(this);
    nbPages->setObjectName(QStringLiteral("nbPages"));
    body->addWidget(tvPages);
    body->addWidget(nbPages, 1);
    layout->addLayout(body, 1);

    // The version comes from the TAMSEL_VERSION macro, fixed when the program is built, and
    // replaces %1 in the translated text.
    const QString general =
        tr("<h2>Tamsel DUZU</h2><p>Version %1</p>"
           "<p>Written by the Tamsel DUZU developers.</p>"
           "<p>This program began as a place to keep one novel together: its scenes, its people, its "
           "places and the words written each day. We hope it helps you finish yours.</p>")
            .arg(QStringLiteral(TAMSEL_VERSION));
    const QString thanks =
        tr("<h3>With Thanks</h3><ul>"
           "<li>The Qt Project and its contributors, for Qt 6</li>"
           "<li>Jean-loup Gailly and Mark Adler, for zlib</li>"
           "<li>Eric Biggers, for libdeflate</li>"
           "<li>The Expat maintainers, for the XML parser</li>"
           "<li>Kevin Atkinson and the SCOWL contributors, for the word list (Debian package wamerican)</li>"
           "<li>The icons were drawn for this program.</li></ul>");
    QString links = tr("<h3>Links</h3>");
    // Each caption is HTML-escaped before it goes into the anchor, so a translation containing &
    // or < cannot break the markup; the address is inserted as it stands.
    for (const Link& link : kLinks)
        links += QStringLiteral("<p><a href=\"%1\">%2</a></p>")
                     .arg(QLatin1String(link.address), tr(link.caption).toHtmlEscaped());
    auto* linksPage = textPage(links, nbPages);
    linksPage->setObjectName(QStringLiteral("lblLinks"));
    // With external opening off, the label only emits linkActivated, and the address is passed to
    // m_openUrl instead of being opened by the label.
    linksPage->setOpenExternalLinks(false);
    connect(linksPage, &QLabel::linkActivated, this, [this](const QString& address) {
        if (m_openUrl) m_openUrl(QUrl(address));
    });

    auto* donations = new QWidget(nbPages);
    auto* donationsLayout = new QVBoxLayout(donations);
    donationsLayout->setContentsMargins(16, 16, 16, 16);
    donationsLayout->addWidget(textPage(tr("<h3>Donations</h3><p>If the program helps your writing, the "
                                           "home page says how you can help it.</p>"),
                                        donations));
    imgDonate = new QToolButton(donations);
    imgDonate->setObjectName(QStringLiteral("imgDonate"));
    imgDonate->setIcon(AidsIcon("donate"));
    imgDonate->setIconSize(QSize(72, 72));
    imgDonate->setAutoRaise(true);
    imgDonate->setCursor(Qt::PointingHandCursor);
    imgDonate->setToolTip(tr("The home page"));
    connect(imgDonate, &QToolButton::clicked, this, &TfrmAbout::imgDonateClick);
    donationsLayout->addWidget(imgDonate, 0, Qt::AlignHCenter);
    donationsLayout->addStretch();

    auto* updates = textPage(tr("No update server is configured."), nbPages);
    updates->setObjectName(QStringLiteral("lblNoUpdates"));

    // This order sets both the tree rows and the stack indexes, so row 4 is the Updates page that
    // setUpdatesPage replaces; reordering or adding pages here shifts that index.
    const QList<QPair<QString, QWidget*>> pages = {{tr("General About"), textPage(general, nbPages)},
                                                   {tr("With Thanks"), textPage(thanks, nbPages)},
                                                   {tr("Links"), linksPage},
                                                   {tr("Donations"), donations},
                                                   {tr("Updates"), updates}};
    for (const auto& [caption, page] : pages) {
        new QTreeWidgetItem(tvPages, {caption});
        nbPages->addWidget(page);
    }
    connect(tvPages, &QTreeWidget::currentItemChanged, this, [this] { tvPagesClick(); });
    // The connection above already exists, so selecting the first row emits currentItemChanged,
    // reaches tvPagesClick and shows General About on opening.
    tvPages->setCurrentItem(tvPages->topLevelItem(0));

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(close);
    resize(620, 380);
}

// The new page is inserted at index 4 first, which pushes the old one to 5 before it is removed
// and deleted. Removing the current widget moves the stack to another page, so Updates is
// reselected only when it was the one on view.
void TfrmAbout::setUpdatesPage(QWidget* page) {
    QWidget* old = nbPages->widget(4);
    const bool shown = nbPages->currentIndex() == 4;
    nbPages->insertWidget(4, page);
    nbPages->removeWidget(old);
    delete old;
    if (shown) nbPages->setCurrentIndex(4);
}

// A row's top-level index is its page's stack index; with no current item the page shown stays as
// it was.
void TfrmAbout::tvPagesClick() {
    if (QTreeWidgetItem* item = tvPages->currentItem())
        nbPages->setCurrentIndex(tvPages->indexOfTopLevelItem(item));
}

// The message comes first, then the home page opens only if an openUrl callback was given.
void TfrmAbout::imgDonateClick() {
    Dialogs().message(this, tr("This will take you to my Software Homepage, where there is a link"));
    if (m_openUrl) m_openUrl(m_homePage);
}

} // namespace tamsel
