#include "manuscript/ExternalEdit.h"

#include "core/AtomicWrite.h"
#include "platform/Dialogs.h"
#include "platform/RichEdit.h"
#include "session/WindowServices.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace tamsel {

TExternalEdit::TExternalEdit(WindowServices& window, QToolButton* button, QIcon sendIcon, QIcon retrieveIcon,
                             LockTree lockTree, QObject* parent)
    : QObject(parent), m_window(window), m_button(button), m_sendIcon(std::move(sendIcon)),
      m_retrieveIcon(std::move(retrieveIcon)), m_lockTree(std::move(lockTree)) {
    showTag();
}

TExternalEdit::~TExternalEdit() = default;

RichEdit* TExternalEdit::ExternalEditTarget() const {
    return qobject_cast<RichEdit*>(m_target);
}

QString TExternalEdit::lockFileFor(const QString& file) {
    const QFileInfo info(file);
    return info.dir().filePath(QStringLiteral(".~lock.") + info.fileName() + QLatin1Char('#'));
}

void TExternalEdit::showTag() {
    m_button->setIcon(m_tag == 0 ? m_sendIcon : m_retrieveIcon);
    m_button->setText(m_tag == 0 ? tr("External") : tr("Retrieve"));
    m_button->setToolTip(m_tag == 0 ? tr("Edit the text in your word processor")
                                    : tr("Bring the text back from your word processor"));
}

void TExternalEdit::tell(const QString& text) {
    Dialogs().message(m_window.dialogParent(), text);
}

void TExternalEdit::btnStartExternalEditClick() {
    if (m_busy) return; // the previous press is still waiting
    RichEdit* editor = qobject_cast<RichEdit*>(m_window.activeEditor());
    if (!editor) return;
    if (m_tag == 0) {
        send(*editor);
        return;
    }
    m_busy = true;
    // The other program may still be writing the file when the writer comes back.
    QTimer::singleShot(m_delays.beforeRetrieve, this, [this] {
        m_busy = false;
        retrieve();
    });
}

void TExternalEdit::send(RichEdit& editor) {
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid()) {
        tell(tr("Could not create a temporary folder: %1").arg(folder->errorString()));
        return;
    }
    // The folder is ours alone (mode 0700, a random name), so nobody can put a file there first.
    const QString file = folder->filePath(QStringLiteral("scene.rtf"));
    QString error;
    if (!AtomicWrite(file, editor.saveStream(), &error)) {
        tell(tr("Could not write %1: %2").arg(file, error));
        return;
    }
    m_folder = std::move(folder);
    m_file = file;
    m_target = &editor;
    m_tag = 1;
    showTag();
    m_lockTree(true);
    // Red and disabled: typing here now would be lost when the text comes back.
    QPalette red = editor.palette();
    red.setColor(QPalette::Base, QColor(255, 0, 0));
    editor.setPalette(red);
    editor.setEnabled(false);
    emit stateChanged(m_tag);
    m_busy = true;
    QTimer::singleShot(m_delays.beforeOpen, this, [this, file] {
        m_busy = false;
        if (!m_window.openUrl(QUrl::fromLocalFile(file)))
            tell(tr("No program is set up to open RTF files. The text is in %1; edit it there "
                    "and press the button again.")
                     .arg(file));
    });
}

void TExternalEdit::retrieve() {
    if (RichEdit* target = ExternalEditTarget()) {
        if (!QFileInfo::exists(m_file)) {
            tell(tr("File Missing"));
        } else {
            QFile file(m_file);
            // A word processor that still has the file open keeps its lock file beside it.
            if (QFileInfo::exists(lockFileFor(m_file)) || !QFileInfo(m_file).isFile() ||
                !file.open(QIODevice::ReadOnly)) {
                tell(tr("File Still Locked"));
                return;
            }
            const QByteArray bytes = file.readAll();
            if (file.error() != QFileDevice::NoError) {
                tell(tr("File Still Locked"));
                return;
            }
            const bool rtf =
                bytes.startsWith("{\\rtf") &&
                QFileInfo(m_file).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
            target->setPlainTextMode(!rtf);
            target->loadStream(bytes);
            target->document()->setModified(true); // the record takes the text when the node is left
        }
    }
    finish();
}

void TExternalEdit::finish() {
    m_tag = 0;
    showTag();
    // The folder goes a moment later, when the other program has surely let go of the file.
    if (m_folder) {
        m_leaving.push_back(std::move(m_folder));
        QTimer::singleShot(m_delays.beforeDelete, this, [this] { m_leaving.pop_front(); });
    }
    m_lockTree(false);
    if (RichEdit* target = ExternalEditTarget()) {
        target->setPalette(QPalette());
        target->setEnabled(true);
    }
    // Back in the editor at the window's zoom.
    m_window.setZoom(m_window.currentZoom());
    m_target = nullptr;
    emit stateChanged(m_tag);
}

} // namespace tamsel
