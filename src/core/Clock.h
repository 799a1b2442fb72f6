#pragma once

// The one source of the date and time. Rules that depend on "now" (the day roll-over, log
// entries, auto-save messages, default dates) take a Clock, so tests drive time themselves.

#include <QDate>
#include <QDateTime>

namespace tamsel {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

// The machine's local time.
const Clock& SystemClock();

} // namespace tamsel
