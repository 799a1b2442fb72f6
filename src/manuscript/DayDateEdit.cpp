/*
 * Holds a date as text in a line edit beside a menu button whose calendar picks one. Typed text is
 * parsed when editing finishes and either becomes the date, shown again as dd/MM/yyyy, or leaves
 * the last good date in place and marks the field red with the reason as its tooltip.
 */
#include "manuscript/DayDateEdit.h"

#include "document/Values.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace tamsel {

namespace {
const QString kShownFormat = QStringLiteral("dd/MM/yyyy");

// Shared by parse and setDate, so typed, picked and set dates all obey the same bounds.
bool inRange(const QDate& d) {
    return d.isValid() && d >= DayDateEdit::minimumDate() && d <= DayDateEdit::maximumDate();
}
} // namespace

DayDateEdit::DayDateEdit(const Clock& clock, QWidget* parent) : QWidget(parent), m_clock(clock) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("dateText"));
    m_text->setPlaceholderText(tr("dd/mm/yyyy"));
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("dateCalendarButton"));
    m_button->setArrowType(Qt::DownArrow);
    m_button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    m_button->setToolTip(tr("Pick the date from a calendar"));
    m_button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(m_button);
    m_calendar = new QCalendarWidget(menu);
    m_calendar->setMinimumDate(minimumDate());
    m_calendar->setMaximumDate(maximumDate());
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(m_calendar);
    menu->addAction(action);
    m_button->setMenu(menu);
    row->addWidget(m_text, 1);
    row->addWidget(m_button);
    setFocusProxy(m_text);

    connect(m_text, &QLineEdit::editingFinished, this, &DayDateEdit::textEdited);
    // Each time the menu opens, the calendar moves to the held date, or to the clock's today when
    // the field is empty.
    connect(menu, &QMenu::aboutToShow, this,
            [this] { m_calendar->setSelectedDate(m_date.isValid() ? m_date : m_clock.today()); });
    connect(m_calendar, &QCalendarWidget::clicked, this, [this, menu](const QDate& d) {
        menu->close();
        setDate(d);
    });
}

QDate DayDateEdit::parse(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    // The shown form first, so that 03/04 is always the 3rd of April here; then the forms a
    // project file may hold.
    QDate d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    if (!d.isValid()) d = ParseDayDate(t);
    // A date outside 1/1/1 to 31/12/9999, or text neither form reads, comes back null; "3/4/2020"
    // gives 3 April 2020, later shown as "03/04/2020".
    return inRange(d) ? d : QDate();
}

QDate DayDateEdit::date() const {
    const QString text = m_text->text();
    const QDate typed = parse(text);
    // With 5 May held, "abc" returns 5 May and an empty field returns a null date.
    return typed.isNull() && !text.trimmed().isEmpty() ? m_date : typed;
}

void DayDateEdit::setDate(const QDate& date) {
    // A refused date changes nothing, neither the text nor the error mark.
    if (!date.isNull() && !inRange(date)) return;
    m_date = date;
    m_text->setText(date.isNull() ? QString() : date.toString(kShownFormat));
    showError({});
}

void DayDateEdit::textEdited() {
    const QString text = m_text->text();
    const QDate d = parse(text);
    // The typed text stays in the field so it can be corrected, and m_date is kept.
    if (d.isNull() && !text.trimmed().isEmpty()) {
        showError(tr("\"%1\" is not a date between 01/01/0001 and 31/12/9999; the scene keeps %2.")
                      .arg(text, m_date.isNull() ? tr("no date") : m_date.toString(kShownFormat)));
        return;
    }
    setDate(d);
}

void DayDateEdit::showError(const QString& text) {
    m_text->setToolTip(text);
    m_text->setStyleSheet(text.isEmpty() ? QString()
                                         : QStringLiteral("QLineEdit { border: 2px solid #d9302c; }"));
}

} // namespace tamsel
