#pragma once

// Every command of the window is a QAction registered here once, with its caption, hint, icon
// and standard shortcut; ribbon buttons, tool bars and menus show these actions. A handler
// runs guarded: an exception it throws is shown in the general error dialog and never leaves
// the Qt slot (Qt calls that undefined behaviour).

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace tamsel {

class CommandRegistry : public QObject {
    Q_OBJECT
  public:
    struct Command {
        QString id; // the action's objectName, e.g. "actOpen"
        QString caption;
        QString hint;
        QIcon icon = {};
        QKeySequence shortcut = {};
        bool checkable = false;
    };

    // Actions are added to window, so their shortcuts work wherever the focus is in it.
    explicit CommandRegistry(QWidget* window);

    // Registers a command; an id may be registered once only.
    QAction* add(const Command& command, std::function<void()> handler);
    // The registered action, or nullptr.
    QAction* action(QStringView id) const;
    const QList<QAction*>& actions() const { return m_actions; }

  private:
    QWidget* m_window;
    QList<QAction*> m_actions;
};

// Runs a command, timer or event handler; an exception is shown in the general error dialog.
void RunGuarded(const std::function<void()>& handler);
// Shows the general error dialog for the exception being handled (call inside a catch).
void ShowCurrentException();

} // namespace tamsel
