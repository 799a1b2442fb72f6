#pragma once

// The external-editor round trip: the first press of the button writes the active editor's
// text to an RTF file in a private temporary folder, opens it with the desktop's program for
// RTF and locks the manuscript tree; the second press reads the file back into the same
// editor, unlocks the tree and deletes the file. A file that is still held by the other
// program (its lock file is there) or cannot be read keeps the round trip open; a file that
// is gone ends it with the text unchanged. All waits are timers, never a sleep.

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <memory>

class QTemporaryDir;
class QToolButton;
class QUrl;

namespace tamsel {

class RichEdit;
class WindowServices;

class TExternalEdit : public QObject {
    Q_OBJECT
  public:
    // Locks (true) or unlocks the manuscript tree and its tool bar.
    using LockTree = std::function<void(bool locked)>;
    // How long each step waits, in milliseconds.
    struct Delays {
        int beforeOpen = 100;
        int beforeRetrieve = 500;
        int beforeDelete = 1000;
    };

    // button: btnExportToExternal; idle shows sendIcon, while the text is out retrieveIcon.
    // The text goes to the desktop's program through window.openUrl; what goes wrong is told
    // in a message box.
    TExternalEdit(WindowServices& window, QToolButton* button, QIcon sendIcon, QIcon retrieveIcon,
                  LockTree lockTree, QObject* parent = nullptr);
    ~TExternalEdit() override;

    // The button's handler: sends when idle, retrieves when the text is out.
    void btnStartExternalEditClick();

    // 1 while the text is out (the next press retrieves), 0 when idle.
    int tag() const { return m_tag; }
    // The editor whose text is out; none when idle.
    RichEdit* ExternalEditTarget() const;
    // The temporary file of the round trip under way (or the last one until it is deleted).
    const QString& ExternalEditFile() const { return m_file; }
    void setDelays(const Delays& delays) { m_delays = delays; }
    // True while a press is being handled (between a press and the end of its wait).
    bool busy() const { return m_busy; }

    // Where a program such as a word processor records that it holds the file open.
    static QString lockFileFor(const QString& file);

  signals:
    // The text went out, or came back (or the round trip ended without it).
    void stateChanged(int tag);

  private:
    void send(RichEdit& editor);
    void retrieve();
    void finish();
    void showTag();
    // Tells the writer something ("File Missing", "File Still Locked", a write error).
    void tell(const QString& text);

    WindowServices& m_window;
    QToolButton* m_button;
    QIcon m_sendIcon, m_retrieveIcon;
    LockTree m_lockTree;
    Delays m_delays;
    int m_tag = 0;
    bool m_busy = false;
    // The target editor; a QPointer in the source file, where RichEdit is complete.
    QPointer<QObject> m_target;
    QString m_file;
    std::unique_ptr<QTemporaryDir> m_folder;
    // Folders of finished round trips, deleted a moment later (or with this object).
    std::deque<std::unique_ptr<QTemporaryDir>> m_leaving;
};

} // namespace tamsel
