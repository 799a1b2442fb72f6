#include "app/TamselApplication.h"

#include "document/ProjectError.h"
#include "platform/Dialogs.h"

#include <exception>

namespace tamsel {

TamselApplication::TamselApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("TamselDUZU"));
    setApplicationVersion(QStringLiteral(TAMSEL_VERSION));
    setDesktopFileName(QStringLiteral("tamselduzu"));
}

void ShowCurrentException() {
    QString text;
    try {
        throw;
    } catch (const ProjectError& e) {
        text = e.message();
    } catch (const std::exception& e) {
        text = QString::fromLocal8Bit(e.what());
    } catch (...) {
        text = QStringLiteral("An unexpected error occurred.");
    }
    Dialogs().error(QApplication::activeWindow(), text);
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
