/*
 * Names the application and routes each event through notify, where an exception from a handler
 * goes to the error dialog and the event counts as unhandled.
 */
#include "app/TamselApplication.h"

#include "platform/CommandRegistry.h"

namespace tamsel {

TamselApplication::TamselApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("TamselDUZU"));
    setApplicationVersion(QStringLiteral(TAMSEL_VERSION));
    setDesktopFileName(QStringLiteral("tamselduzu"));
}

bool TamselApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

} // namespace tamsel
