/*
 * Reads whether Caps Lock and Num Lock are lit through XKB on an X11 display, and returns both off
 * otherwise.
 */
#include "app/KeyboardState.h"

#include <QGuiApplication>

#ifdef TAMSEL_HAVE_XKB
#include <X11/XKBlib.h>
#endif

namespace tamsel {

LockKeys QueryLockKeys() {
    LockKeys keys;
#ifdef TAMSEL_HAVE_XKB
    // The X11 interface is null on other platforms, such as Wayland or offscreen.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (Display* display = x11 ? x11->display() : nullptr) {
        const auto lit = [display](const char* name) {
            Bool on = False;
            // Passing True means an unknown indicator name gives None instead of a new atom, and
            // it then reads as off.
            const Atom atom = XInternAtom(display, name, True);
            return atom != None && XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
        };
        keys.caps = lit("Caps Lock");
        keys.num = lit("Num Lock");
    }
#endif
    return keys;
}

} // namespace tamsel
