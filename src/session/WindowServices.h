#pragma once

// What the main window offers every feature. A feature receives this interface (never the
// window class) and reaches the open project, the commands, the profile folders, the editor
// that formatting refers to, the zoom, the subtle message strip and the desktop's programs
// through it. Message boxes and file dialogs go through the dialogs service
// (platform/Dialogs.h), so tests can script them. What only one feature needs from the window
// is passed to that feature as a named hook of its own.

#include <QString>

class QTextEdit;
class QUrl;
class QWidget;

namespace tamsel {

class CommandRegistry;
class ProjectSession;
struct ProfilePaths;

class WindowServices {
  public:
    virtual ~WindowServices() = default;

    // The parent of the feature's dialogs.
    virtual QWidget* dialogParent() = 0;
    virtual ProjectSession& session() = 0;
    virtual CommandRegistry& commands() = 0;
    virtual const ProfilePaths& profile() const = 0;
    // The editor that formatting commands act on; nullptr when none.
    virtual QTextEdit* activeEditor() const = 0;
    // The editors' zoom percentage.
    virtual int currentZoom() const = 0;
    // Stores a new zoom percentage and applies it to the active editor (which takes the focus).
    virtual void setZoom(int percent) = 0;
    // Shows a short note under the manuscript tree that hides itself after a while.
    virtual void ShowSubtleMessage(const QString& text) = 0;
    // Opens an address, or a file with the program the desktop associates with it; false when
    // nothing could open it.
    virtual bool openUrl(const QUrl& url) = 0;
};

} // namespace tamsel
