#pragma once

// The progress header under the editors: the project's total against the goal, the words of
// today and of this session, and the total writing time, refreshed every 2.5 seconds and after
// each load and each shown node. Its clicks open the goal dialog, restart the session count,
// price the work and show the log.

#include "document/ProjectDocument.h"

#include <QObject>
#include <QString>
#include <functional>

class QDialog;
class QHeaderView;
class QTimer;
class QWidget;

namespace tamsel {

class ProjectSession;
class WindowServices;

// The four texts the refresh writes into header sections 0 to 3.
struct DailyHeaderTexts {
    QString total, daily, session, time;
};
DailyHeaderTexts DailyHeader(const ProjectSession& session, const ProjectTotals& totals);

class DailyProgress : public QObject {
    Q_OBJECT
  public:
    // header is the window's hcGen; clearStatus empties the status bar's last panel at each
    // refresh. The session's progress messages go to the subtle message strip. The refresh
    // timer waits for the first load.
    DailyProgress(WindowServices& window, QHeaderView* header, std::function<void()> clearStatus,
                  QObject* parent = nullptr);

    // Shows a dialog modally and returns its result (tests answer it instead).
    std::function<int(QDialog&)> runDialog;

    QTimer* timer() const { return m_timer; }

    // The refresh: day roll-over, the time, session and daily texts, the goal check, the total.
    void tmrREallySlowUpdateTimer();
    // The refresh for a timer or a signal: an exception goes to the general error dialog.
    void refreshGuarded();
    // A click on a header section; the refresh follows.
    void hcGenSectionClick(int section);
    // "Log Entry": one line of the writer's own in the log.
    void btnLogEntryClick();

  private:
    QWidget* dialogParent() const;
    void goalDialog(qint64 words);

    WindowServices& m_window;
    ProjectSession& m_session;
    QHeaderView* m_header;
    std::function<void()> m_clearStatus;
    QTimer* m_timer;
};

} // namespace tamsel
