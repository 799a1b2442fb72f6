#pragma once

// A day date field for any date from 1 January of year 1 to 31 December 9999, or none: the
// text in the day/month/year form with a calendar to pick from. Qt's own date edit cannot go
// below year 100 and starts at 14 September 1752, which rewrote historical dates.

#include "core/Clock.h"

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

namespace tamsel {

class DayDateEdit : public QWidget {
    Q_OBJECT
  public:
    // The calendar opens on the clock's today while the field holds no date.
    explicit DayDateEdit(const Clock& clock, QWidget* parent = nullptr);

    static QDate minimumDate() { return QDate(1, 1, 1); }
    static QDate maximumDate() { return QDate(9999, 12, 31); }
    // The date typed or picked, even before editing finishes (a save from the keyboard); a null
    // date for an empty field. Text that is no date in the range keeps the last date and is
    // marked as an error once editing finishes.
    QDate date() const;
    // A null date empties the field; dates outside the range are refused.
    void setDate(const QDate& date);
    // Reads the typed text as the field does when editing finishes; null for no date.
    static QDate parse(const QString& text);

  private:
    void textEdited();
    void showError(const QString& text);

    const Clock& m_clock;
    QDate m_date;
    QLineEdit* m_text;
    QToolButton* m_button;
    QCalendarWidget* m_calendar;
};

} // namespace tamsel
