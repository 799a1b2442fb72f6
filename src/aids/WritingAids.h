#pragma once

// The writing aids' commands and where they appear: the spell checker (F7), the four web
// look-ups of the word at the caret, the help window (F1), the Help Hint, the About dialog,
// the tip of the day at start-up and the welcome page.

#include <QObject>
#include <QUrl>
#include <functional>

class QMenu;
class QTextBrowser;
class QWidget;

namespace tamsel {

class TfrmAbout;
class WindowServices;
enum class LookupKind;

class WritingAids : public QObject {
    Q_OBJECT
  public:
    // Registers the commands with services.commands().
    explicit WritingAids(WindowServices& services, QObject* parent = nullptr);

    // The installed help folder and word list (tests point them elsewhere).
    QString helpFolder;
    QString dictionaryFile;
    // Builds the About dialog's "Updates" page; none: the page says no server is configured.
    std::function<QWidget*(QWidget* parent)> updatesPage;

    // The Tools page's group: Spell, Internet (with popInternet), Help and Help Hint.
    QWidget* buildToolsGroup(QWidget* parent);
    QMenu* popInternet() const { return m_popInternet; }

    // The word that contains or touches the caret of the active editor; "" without one.
    QString wordAtCaret() const;

    void btnSpellCheckClick();
    void mnuDictClick();
    void mnuThesClick();
    void mnuGoogleClick();
    void mnuWikiClick();
    void ToolButton52Click(); // help
    void ToolButton54Click(); // Help Hint
    void imgAboutClick();

    // Start-up: the welcome page into view, and the tip of the day when the settings want it.
    void LoadBlankPage(QTextBrowser* view);
    void ShowTipOfTheDay();

  private:
    void lookUp(LookupKind kind);
    QString settingsFile() const;

    WindowServices& m_services;
    QMenu* m_popInternet = nullptr;
};

} // namespace tamsel
