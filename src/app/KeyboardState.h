#pragma once

namespace tamsel {

struct LockKeys {
    bool caps = false;
    bool num = false;
};

// Caps Lock and Num Lock as the X server reports them; both off where that cannot be asked
// (other platforms, the offscreen platform of the tests).
LockKeys QueryLockKeys();

} // namespace tamsel
