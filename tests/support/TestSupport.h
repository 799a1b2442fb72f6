#pragma once

// What every test can use: a temporary profile folder, documents from literal XML, an I/O
// device that fails on purpose and a scripted dialogs service.

#include "core/Clock.h"
#include "document/ProjectDocument.h"
#include "platform/Dialogs.h"

#include <QIODevice>
#include <QProcess>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>

namespace tamsel::test {

// A fresh folder that TAMSEL_PROFILE_DIR points to for the object's lifetime.
class TempProfile {
  public:
    TempProfile();
    ~TempProfile();
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

  private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
};

// A project document from literal XML; the "Index" counters are added when the text has none,
// so records can be written without ceremony:
//   auto doc = DocumentFromXml(R"(<TamselDUZU><Scene3><Stats WordCount="5"
//   Time="9"/></Scene3></TamselDUZU>)");
ProjectDocument DocumentFromXml(const QByteArray& xml);
// A single element from literal XML.
std::unique_ptr<XmlElement> ElementFromXml(const QByteArray& xml);
// Writes a project file (compressed) from literal XML; returns its path.
QString WriteProjectFile(const QString& path, const QByteArray& xml, int level = 9);

// The child of that object name (a window's control, timer or action); the test ends at once
// when there is none.
template <typename T> T* Child(const QObject& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no child named %s of the expected type", name);
    return found;
}

// A clock that stands still until the test moves it.
class TestClock : public Clock {
  public:
    explicit TestClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(9, 30)))
        : m_now(std::move(start)) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }

  private:
    QDateTime m_now;
};

// Accepts `failAfter` bytes, then every write fails (a full disk).
class FailingDevice : public QIODevice {
  public:
    explicit FailingDevice(qint64 failAfter = 0);
    QByteArray written;

  protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override;

  private:
    qint64 m_failAfter;
};

// While it lives, the disk that holds folder is full: the kernel refuses every byte the
// application writes to a file inside it ("File too large"), as a full disk does.
class FullDisk {
  public:
    explicit FullDisk(const QString& folder);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
};

// Makes the process p starts unable to write past `bytes` into any file: the kernel fails the
// write (EFBIG) as a disk that filled up would. Only the child is limited.
void LimitChildFileSize(QProcess& p, qint64 bytes);

// Answers dialogs from a script and records what was asked. Installed for its lifetime.
class ScriptedDialogs : public DialogService {
  public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers in order: DialogService::Answer for questions, QString for inputs and file
    // dialogs (an empty string cancels; for lineOfText a null QString cancels and an empty one
    // is an empty line), QStringList for openFiles.
    QQueue<QVariant> answers;
    // One line per dialog shown: "message: text", "error: text", "question: caption | text", …
    QStringList asked;
    // Runs while each dialog is "open": a modal dialog runs an event loop in which timers
    // tick, and this stands for such a tick.
    std::function<void()> whileShown;

    void message(QWidget*, const QString& text) override;
    void error(QWidget*, const QString& text) override;
    Answer question(QWidget*, const QString& caption, const QString& text) override;
    Answer questionWithCancel(QWidget*, const QString& caption, const QString& text) override;
    std::optional<QString> input(QWidget*, const QString& caption, const QString& prompt,
                                 const QString& initial) override;
    std::optional<QString> lineOfText(QWidget*, const QString& caption, const QString& initial) override;
    QString openFile(QWidget*, const QString& caption, const QString& filter, const QString&) override;
    QStringList openFiles(QWidget*, const QString& caption, const QString& filter, const QString&) override;
    QString saveFile(QWidget*, const QString& caption, const QString& filter, const QString&,
                     const QString&) override;
    QString chooseFolder(QWidget*, const QString& caption, const QString&) override;

  private:
    void record(const QString& what);
    QVariant next(const QString& what);
    // A text answer; a null QString cancels.
    std::optional<QString> optionalText(const QString& what);
};

} // namespace tamsel::test

Q_DECLARE_METATYPE(tamsel::DialogService::Answer)
