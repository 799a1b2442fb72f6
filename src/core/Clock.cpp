/*
 * Gives the process one shared clock that reads the machine's local time, built on first use.
 */
#include "core/Clock.h"

namespace tamsel {

namespace {
class LocalClock final : public Clock {
  public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
} // namespace

const Clock& SystemClock() {
    static const LocalClock clock;
    return clock;
}

} // namespace tamsel
