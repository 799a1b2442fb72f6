#pragma once

#include "platform/CommandRegistry.h" // ShowCurrentException

#include <QApplication>

namespace tamsel {

// The application object: an exception that escapes an event handler ends that handler and
// is shown in the general error dialog with its text, instead of ending the program.
class TamselApplication : public QApplication {
    Q_OBJECT
  public:
    TamselApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tamsel
