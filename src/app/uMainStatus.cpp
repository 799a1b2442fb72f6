// The main window's timers, status bar, header bars, subtle message strip and ribbon tabs.

#include "app/uMain.h"
#include "manuscript/FormattingBar.h"
#include "platform/CommandRegistry.h"
#include "platform/HeaderBar.h"

#include "document/Logs.h"
#include "document/Values.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace tamsel {

namespace {
// An idle tab is white behind the window's text colour, the active tab black behind white text,
// and a hovered tab that is not the active one this grey.
const QColor kTabIdle = Qt::white;
const QColor kTabActive = Qt::black;
const QColor kTabHover = QColor(0x80, 0x80, 0x80);

void paintTab(QLabel* tab, const QColor& background, const QColor& text) {
    QPalette p = tab->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    tab->setPalette(p);
}
} // namespace

// Saves under the current name inside RunGuarded. A project with no file name gets no save, only a
// recovery copy, and that only when the untitled session holds work.
void TfrmMain::tmrAutoSaveTimer() {
    RunGuarded([this] {
        if (ProjectFileName().isEmpty()) {
            // Never saved: a recovery copy in the Blackbox folder survives a crash.
            if (m_session.untitledHoldsWork()) m_session.saveRecoveryCopy();
            return;
        }
        // The message comes from the callback and only when it reports the file written, so a
        // failed or skipped save shows nothing.
        SaveProject(ProjectFileName(), [this](bool written) {
            if (written)
                ShowSubtleMessage(tr("Auto Saved at ") + FormatLongTime(m_session.clock().now().time()));
        });
    });
}

void TfrmMain::tmrSlowUpdateTimer() {
    // One clock reading feeds both the date and the time panels, so the two always describe the
    // same moment.
    const QDateTime now = m_session.clock().now();
    // Panel 4 also carries the full path in its tooltip, so a path too long for the panel can
    // still be read.
    sbarPanel(4)->setText(ProjectFileName());
    sbarPanel(4)->setToolTip(ProjectFileName());
    sbarPanel(0)->setText(FormatDayDate(now.date()));
    sbarPanel(1)->setText(FormatLongTime(now.time()));

    SetHeaderText(hcGen, 4, GetWindowsUserName());

    const LockKeys keys = LockKeyState();
    // With no active editor this section reads Ins. Caps and Num are blank when the key is off
    // rather than showing an off state.
    SetHeaderText(hcScene, 3, activeEditor() && activeEditor()->overwriteMode() ? tr("Ovr") : tr("Ins"));
    SetHeaderText(hcScene, 5, keys.caps ? tr("Caps") : QString());
    SetHeaderText(hcScene, 4, keys.num ? tr("Num") : QString());

    // The action is checked only while tmrScene exists and runs, and enabled only while
    // nbPartChapterScene shows the page at index 3.
    QAction* sceneTimer = m_commands->action(u"actSceneTimer");
    sceneTimer->setChecked(tmrScene && tmrScene->isActive());
    sceneTimer->setEnabled(nbPartChapterScene->currentIndex() == 3);
}

void TfrmMain::tmrUpdateBtnTimer() {
    RunGuarded([this] {
        m_formatting->tmrUpdateBtnTimer();
        QTextEdit* editor = activeEditor();
        if (!editor) return;
        // The Insert key's effect shows at once, not with the next second's refresh.
        SetHeaderText(hcScene, 3, editor->overwriteMode() ? tr("Ovr") : tr("Ins"));
        btnExportToExternal->setEnabled(true);
    });
}

void TfrmMain::oldbtClick() {
    if (tmrScene->isActive())
        tmrScene->stop();
    else
        tmrScene->start();
    // Both buttons show this action: down exactly while the timer runs.
    m_commands->action(u"actSceneTimer")->setChecked(tmrScene->isActive());
}

// New text replaces any message already shown. processEvents lets the strip paint before the
// caller goes on, even if the caller then keeps the event loop busy.
void TfrmMain::ShowSubtleMessage(const QString& text) {
    pnlSubtleMessage->setVisible(true);
    lblSubtle->setVisible(true);
    lblSubtle->setText(text);
    // A running strip keeps the deadline of its first message.
    if (!tmrSubtle->isActive()) tmrSubtle->start();
    QCoreApplication::processEvents();
}

void TfrmMain::tmrSubtleTimer() {
    pnlSubtleMessage->setVisible(false);
    tmrSubtle->stop();
}

// This only hides the strip. tmrSubtle keeps running, so a message shown before it fires
// disappears at that deadline.
void TfrmMain::lblSubtleClick() {
    pnlSubtleMessage->setVisible(false);
}

void TfrmMain::pnlGeneralClick(QLabel* tab) {
    for (QLabel* t : m_tabs)
        paintTab(t, kTabIdle, palette().color(QPalette::WindowText));
    paintTab(tab, kTabActive, Qt::white);
    // m_activeTab lets the hover handlers leave this tab's colours alone. The page comes from the
    // tab's Tag property: a tab with Tag 2 shows page 2, and a tab without one shows page 0.
    m_activeTab = tab;
    nbToolbars->setCurrentIndex(tab->property("Tag").toInt());
}

void TfrmMain::imgPlayerClick() {
    // The player's page belongs to no tab.
    for (QLabel* t : m_tabs)
        paintTab(t, kTabIdle, palette().color(QPalette::WindowText));
    m_activeTab = nullptr;
    nbToolbars->setCurrentIndex(6);
}

void TfrmMain::pnlGeneralMouseEnter(QLabel* tab) {
    // Resetting every other inactive tab first leaves at most one tab grey.
    for (QLabel* t : m_tabs)
        if (t != m_activeTab) paintTab(t, kTabIdle, palette().color(QPalette::WindowText));
    if (tab != m_activeTab) paintTab(tab, kTabHover, palette().color(QPalette::WindowText));
}

void TfrmMain::pnlGeneralMouseLeave(QLabel* tab) {
    if (tab != m_activeTab) paintTab(tab, kTabIdle, palette().color(QPalette::WindowText));
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    // The hint about to be shown, for any control of this window, goes to status panel 2.
    if (event->type() == QEvent::ToolTip) {
        // Only widgets of this window that have a non-empty tooltip change panel 2; otherwise
        // panel 2 keeps its previous text. Returning false still lets the tooltip appear.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this && !w->toolTip().isEmpty())
            sbarPanel(2)->setText(w->toolTip());
        return false;
    }
    if (auto* tab = qobject_cast<QLabel*>(watched); tab && m_tabs.contains(tab)) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pnlGeneralClick(tab);
            // A press on a tab is consumed. Enter and Leave go on to the label after the repaint.
            return true;
        case QEvent::Enter:
            pnlGeneralMouseEnter(tab);
            break;
        case QEvent::Leave:
            pnlGeneralMouseLeave(tab);
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == lblSubtle && event->type() == QEvent::MouseButtonPress) {
        lblSubtleClick();
        return true;
    }
    // Only a right-button press on btnSave is taken here; a left press reaches the button and its
    // ordinary click.
    if (watched == btnSave && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        btnSaveMouseDown();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tamsel
