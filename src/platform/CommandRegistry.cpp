/*
 * Builds one QAction per command, parents it to the window and adds it there, and keeps the
 * actions in registration order for look-up by id. Each handler is wrapped so that an exception
 * becomes an error dialog instead of leaving the Qt slot.
 */
#include "platform/CommandRegistry.h"

#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QWidget>
#include <exception>

namespace tamsel {

CommandRegistry::CommandRegistry(QWidget* window) : QObject(window), m_window(window) {}

QAction* CommandRegistry::add(const Command& command, std::function<void()> handler) {
    // Checked only in debug builds; otherwise a repeated id gets a second action, and action()
    // returns the first.
    Q_ASSERT_X(!action(command.id), "CommandRegistry::add", "a command is registered once");
    auto* act = new QAction(command.icon, command.caption, m_window);
    act->setObjectName(command.id);
    act->setToolTip(command.hint.isEmpty() ? command.caption : command.hint);
    act->setStatusTip(act->toolTip());
    act->setCheckable(command.checkable);
    if (!command.shortcut.isEmpty()) act->setShortcut(command.shortcut);
    // The action is the connection's context, so the stored handler goes away with it.
    connect(act, &QAction::triggered, act, [handler = std::move(handler)] { RunGuarded(handler); });
    m_window->addAction(act);
    m_actions.append(act);
    return act;
}

QAction* CommandRegistry::action(QStringView id) const {
    for (QAction* act : m_actions)
        if (act->objectName() == id) return act;
    return nullptr;
}

void RunGuarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        ShowCurrentException();
    }
}

void ShowCurrentException() {
    QString text;
    try {
        // Rethrows the exception being handled to learn its type; called with none active,
        // std::terminate runs.
        throw;
    } catch (const std::exception& e) {
        // Our errors carry their message as UTF-8.
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QObject::tr("An unexpected error occurred.");
    }
    Dialogs().error(QApplication::activeWindow(), text);
}

} // namespace tamsel
