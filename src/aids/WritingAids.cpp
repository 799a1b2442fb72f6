/*
 * Ties the writing aids to the main window. The constructor registers eight commands with the
 * window's command registry, each bound to a handler here, and buildToolsGroup looks those actions
 * up by name to make tool buttons and the Internet menu, so the registry must already hold them.
 * Handlers work on the active editor's word at the caret, read the settings file again on each
 * call and run their dialogs modally over the window's dialog parent.
 */
#include "aids/WritingAids.h"

#include "aids/AidsIcons.h"
#include "aids/WebLookup.h"
#include "aids/uAbout.h"
#include "aids/uHelp.h"
#include "aids/uSpeller.h"
#include "aids/uTip.h"
#include "aids/uTipOfTheDay.h"
#include "platform/CommandRegistry.h"
#include "platform/IniFile.h"
#include "platform/RichEdit.h"
#include "session/Profile.h"
#include "session/WindowServices.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QTextEdit>
#include <QToolButton>

namespace tamsel {

// helpFolder and dictionaryFile are found once here, not on each use. Every registered handler
// captures this, so this object has to outlive the registry's actions.
WritingAids::WritingAids(WindowServices& services, QObject* parent)
    : QObject(parent), helpFolder(HelpFolder()),
      dictionaryFile(FindDataFile(QStringLiteral("TamselDUZU.dict"))), m_services(services) {
    using Command = CommandRegistry::Command;
    CommandRegistry& commands = services.commands();
    commands.add(Command{QStringLiteral("actSpell"), tr("Spell"),
                         tr("Check the spelling of the word at the caret (F7)"), AidsIcon("spell"),
                         QKeySequence(Qt::Key_F7)},
                 [this] { btnSpellCheckClick(); });
    commands.add(Command{QStringLiteral("actDict"), tr("Dictionary Lookup"),
                         tr("Look the word at the caret up in a dictionary on the web")},
                 [this] { mnuDictClick(); });
    commands.add(Command{QStringLiteral("actThes"), tr("Thesaurus Lookup"),
                         tr("Look the word at the caret up in a thesaurus on the web")},
                 [this] { mnuThesClick(); });
    commands.add(
        Command{QStringLiteral("actGoogle"), tr("Google-It"), tr("Search the web for the word at the caret")},
        [this] { mnuGoogleClick(); });
    commands.add(Command{QStringLiteral("actWiki"), tr("Wikpedia Lookup"),
                         tr("Look the word at the caret up in an encyclopedia on the web")},
                 [this] { mnuWikiClick(); });
    commands.add(Command{QStringLiteral("actHelp"), tr("Help"), tr("The help pages (F1)"), AidsIcon("help"),
                         QKeySequence(QKeySequence::HelpContents)},
                 [this] { ToolButton52Click(); });
    commands.add(Command{QStringLiteral("actHelpHint"), tr("Hint"), tr("Help Hint"), AidsIcon("hint")},
                 [this] { ToolButton54Click(); });
    commands.add(Command{QStringLiteral("actAbout"), tr("About"), tr("About Tamsel DUZU"), AidsIcon("about")},
                 [this] { imgAboutClick(); });
}

QWidget* WritingAids::buildToolsGroup(QWidget* parent) {
    auto* group = new QWidget(parent);
    group->setObjectName(QStringLiteral("grpWritingAids"));
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // Gives every aid button the same look; a null action leaves the button blank for the caller
    // to fill, as the Internet button below does.
    const auto button = [&](const char* name, QAction* action) {
        auto* b = new QToolButton(group);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setIconSize(QSize(26, 26));
        b->setMinimumWidth(58);
        b->setAutoRaise(true);
        if (action) b->setDefaultAction(action);
        layout->addWidget(b);
        return b;
    };
    const CommandRegistry& commands = m_services.commands();
    button("btnSpellCheck", commands.action(u"actSpell"));

    // Parented to group, so the menu is destroyed along with the tools group.
    m_popInternet = new QMenu(group);
    m_popInternet->setObjectName(QStringLiteral("popInternet"));
    m_popInternet->addAction(commands.action(u"actDict"));
    m_popInternet->addAction(commands.action(u"actThes"));
    m_popInternet->addSeparator();
    m_popInternet->addAction(commands.action(u"actGoogle"));
    m_popInternet->addAction(commands.action(u"actWiki"));
    // The Internet Assets window belongs to the window's updates part; without it the button
    // only drops the menu down.
    QAction* assets = commands.action(u"actNetAssets");
    if (assets) {
        m_popInternet->addSeparator();
        m_popInternet->addAction(assets);
    }
    QToolButton* internet = button("btnInternet", nullptr);
    internet->setText(tr("Internet"));
    internet->setIcon(AidsIcon("internet"));
    internet->setToolTip(assets ? tr("Internet Assets; the arrow looks the word at the caret up on the web")
                                : tr("Look the word at the caret up on the web"));
    internet->setMenu(m_popInternet);
    internet->setPopupMode(assets ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    // With Assets the button has no default action, so its clicked signal is wired to trigger
    // Assets; in MenuButtonPopup mode the arrow part opens the menu instead.
    if (assets) connect(internet, &QToolButton::clicked, assets, &QAction::trigger);

    button("ToolButton52", commands.action(u"actHelp"));
    button("ToolButton54", commands.action(u"actHelpHint"));
    return group;
}

QString WritingAids::wordAtCaret() const {
    QTextEdit* editor = m_services.activeEditor();
    if (!editor) return {};
    // With a selection, the word at the selection's start is taken, whichever end the caret is at.
    const int position = editor->textCursor().selectionStart();
    // RichEdit has its own word rule; any other editor falls back to Qt's word-under-cursor
    // selection.
    if (auto* rich = qobject_cast<RichEdit*>(editor)) return rich->wordAt(position);
    QTextCursor cursor(editor->document());
    cursor.setPosition(position);
    cursor.select(QTextCursor::WordUnderCursor);
    return cursor.selectedText();
}

void WritingAids::btnSpellCheckClick() {
    RunSpellCheck(m_services.dialogParent(), dictionaryFile, wordAtCaret());
}

void WritingAids::lookUp(LookupKind kind) {
    // Without an active editor nothing opens. The hosts are read from the settings file on every
    // look-up, so an edited [Internet] section applies to the next one.
    if (!m_services.activeEditor()) return;
    const IniFile settings(settingsFile());
    m_services.openUrl(
        QUrl(LookupAddress(kind, wordAtCaret(), LookupHosts::read(settings)), QUrl::StrictMode));
}

void WritingAids::mnuDictClick() {
    lookUp(LookupKind::Dictionary);
}
void WritingAids::mnuThesClick() {
    lookUp(LookupKind::Thesaurus);
}
void WritingAids::mnuGoogleClick() {
    lookUp(LookupKind::WebSearch);
}
void WritingAids::mnuWikiClick() {
    lookUp(LookupKind::Encyclopedia);
}

// Links in the help pages open through the window services, not inside the dialog; exec blocks
// until the dialog closes.
void WritingAids::ToolButton52Click() {
    TfrmHelp help(
        helpFolder, [this](const QUrl& url) { m_services.openUrl(url); }, m_services.dialogParent());
    help.exec();
}

void WritingAids::ToolButton54Click() {
    TfrmTip tip(QStringLiteral("This is some tip text, is it any good\n\rThis is another Lines"),
                m_services.dialogParent());
    tip.exec();
}

void WritingAids::imgAboutClick() {
    const IniFile settings(settingsFile());
    TfrmAbout about(
        VendorHomePage(settings), [this](const QUrl& url) { m_services.openUrl(url); },
        m_services.dialogParent());
    // updatesPage is optional; when set, it builds a page with the about dialog as its parent
    // before the dialog runs.
    if (updatesPage) about.setUpdatesPage(updatesPage(&about));
    about.exec();
}

void WritingAids::LoadBlankPage(QTextBrowser* view) {
    tamsel::LoadBlankPage(view, helpFolder);
}

// Hands the startup tip the profile's tips folder and settings file and the home page as text; the
// settings are read here only for VendorHomePage.
void WritingAids::ShowTipOfTheDay() {
    const ProfilePaths& profile = m_services.profile();
    const IniFile settings(profile.settingsFile());
    ShowTipOfTheDayAtStartup(m_services.dialogParent(), profile.TipsFolder, profile.settingsFile(),
                             VendorHomePage(settings).toString());
}

// Asked of the profile on each call, so the path is never cached in this object.
QString WritingAids::settingsFile() const {
    return m_services.profile().settingsFile();
}

} // namespace tamsel
