/*
 * Fills the first four sections of the progress header from the session's totals and acts on
 * clicks on its sections. DailyHeader turns the totals into texts, and the refresh gets the totals
 * from checkDayAndGoal and writes them into sections 3 down to 0. A 2.5-second timer drives the
 * refresh once the first projectLoaded arrives. Section clicks open the goal, budget or log
 * dialogs through runDialog, and a refresh follows each click.
 */
#include "progress/DailyProgress.h"
#include "document/Values.h"

#include "core/TextUtils.h"
#include "platform/CommandRegistry.h"
#include "platform/Dialogs.h"
#include "platform/HeaderBar.h"
#include "progress/uBudget.h"
#include "progress/uCalculator.h"
#include "progress/uGoal.h"
#include "progress/uLogReader.h"
#include "session/ProjectSession.h"
#include "session/WindowServices.h"

#include <QDialog>
#include <QHeaderView>
#include <QSpinBox>
#include <QTimer>

namespace tamsel {

DailyHeaderTexts DailyHeader(const ProjectSession& session, const ProjectTotals& totals) {
    DailyHeaderTexts texts;
    texts.time = FormatWritingTime(totals.seconds);
    texts.session =
        QObject::tr("Session WC (%1)").arg(GroupThousands(totals.words - session.sessionStartWords()));
    texts.daily = QObject::tr("Daily WC (%1)").arg(GroupThousands(totals.words - session.dayStartWords()));
    texts.total = QObject::tr("Total Words (%1) - %2")
                      .arg(GroupThousands(totals.words), session.goalReached() ? QObject::tr("Goal Complete")
                                                                               : QObject::tr("Goal Waiting"));
    return texts;
}

DailyProgress::DailyProgress(WindowServices& window, QHeaderView* header, std::function<void()> clearStatus,
                             QObject* parent)
    : QObject(parent), runDialog([](QDialog& dialog) { return dialog.exec(); }), m_window(window),
      m_session(window.session()), m_header(header), m_clearStatus(std::move(clearStatus)),
      m_timer(new QTimer(this)) {
    m_timer->setObjectName(QStringLiteral("tmrREallySlowUpdate"));
    // 2500 ms between refreshes.
    m_timer->setInterval(2500);
    connect(m_timer, &QTimer::timeout, this, &DailyProgress::refreshGuarded);
    connect(&m_session, &ProjectSession::progressMessage, this,
            [this](const QString& text) { m_window.ShowSubtleMessage(text); });
    // Nothing on the bar says it can be clicked; the tips say what each part does.
    if (m_header && m_header->model()) {
        const QString tips[] = {tr("Click to set the word-count goal"), tr("Words written today"),
                                tr("Words written this session; click to start counting again"),
                                tr("Total writing time; click for the budget report"),
                                tr("Click to read the writing log")};
        for (int section = 0; section < 5; ++section)
            m_header->model()->setHeaderData(section, Qt::Horizontal, tips[section], Qt::ToolTipRole);
        m_header->setCursor(Qt::PointingHandCursor);
    }
    // The load has rolled the day over already; this shows its figures and starts the timer,
    // which nothing stops afterwards.
    connect(&m_session, &ProjectSession::projectLoaded, this, [this] {
        tmrREallySlowUpdateTimer();
        m_timer->start();
    });
}

void DailyProgress::tmrREallySlowUpdateTimer() {
    // A tick inside a load's or a save's message box would log against a half-swapped project.
    if (m_session.busy()) return;
    if (m_clearStatus) m_clearStatus();
    // checkDayAndGoal is called on every tick, and the totals it returns feed all four texts.
    const DailyHeaderTexts texts = DailyHeader(m_session, m_session.checkDayAndGoal());
    SetHeaderText(m_header, 3, texts.time);
    SetHeaderText(m_header, 2, texts.session);
    SetHeaderText(m_header, 1, texts.daily);
    SetHeaderText(m_header, 0, texts.total);
}

void DailyProgress::refreshGuarded() {
    RunGuarded([this] { tmrREallySlowUpdateTimer(); });
}

QWidget* DailyProgress::dialogParent() const {
    return m_window.dialogParent();
}

void DailyProgress::hcGenSectionClick(int section) {
    const ProjectTotals totals = m_session.projectTotals();
    // Section 1 and anything outside 0 to 4 do nothing but the refresh below.
    switch (section) {
    case 0:
        goalDialog(totals.words);
        break;
    case 2:
        m_session.resetSessionCount();
        break;
    case 3: {
        TfrmBudget budget(totals.words, totals.seconds, BudgetRates::fromDocument(m_session.document()),
                          dialogParent());
        // Rates changed in the budget dialog reach the document only when it is accepted.
        if (runDialog(budget) == QDialog::Accepted) budget.rates().writeTo(m_session.document());
        break;
    }
    case 4: {
        TfrmLogReader reader(m_session.document(), dialogParent());
        runDialog(reader);
        break;
    }
    default:
        break;
    }
    // Called directly, not through refreshGuarded.
    tmrREallySlowUpdateTimer();
}

void DailyProgress::goalDialog(qint64 words) {
    TfrmGoal dialog(
        words, m_session.wordGoal(),
        [this](double preset) -> std::optional<double> {
            TfrmCalculator calculator(preset, dialogParent());
            // A cancelled calculator gives nullopt, which the goal dialog receives as no value.
            return runDialog(calculator) == QDialog::Accepted ? calculator.value() : std::nullopt;
        },
        dialogParent());
    if (runDialog(dialog) == QDialog::Accepted) {
        m_session.setWordGoal(dialog.seGoal->value());
        // The goal counts as reached only when it equals the current words exactly: with 50,000
        // words, a goal of 50,000 is reached and 50,001 is not.
        m_session.setGoalReached(m_session.wordGoal() == words);
    } else {
        // Cancel counts as dismissing the goal: no reminder until the dialog sets one again.
        m_session.setGoalReached(true);
    }
}

void DailyProgress::btnLogEntryClick() {
    // A cancelled prompt gives no text and nothing is logged.
    if (const std::optional<QString> text = Dialogs().lineOfText(dialogParent(), tr("Log Entry")))
        m_session.logEntry(*text);
}

} // namespace tamsel
