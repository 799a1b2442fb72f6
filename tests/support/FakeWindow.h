#pragma once

// The main window's services without the window: a feature under test gets this in its place,
// and what the feature asks of the window is recorded here.

#include "platform/CommandRegistry.h"
#include "session/Profile.h"
#include "session/ProjectSession.h"
#include "session/WindowServices.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace tamsel::test {

class FakeWindow : public WindowServices {
  public:
    // profileFolder: where profile() points (its settings file included); none: nowhere.
    explicit FakeWindow(const Clock& clock, const QString& profileFolder = QString())
        : m_profile(profileFolder.isEmpty() ? ProfilePaths() : ProfilePaths::under(profileFolder)),
          m_session(QStringLiteral("writer"), clock), m_commands(&window) {}

    QWidget* dialogParent() override { return &window; }
    ProjectSession& session() override { return m_session; }
    CommandRegistry& commands() override { return m_commands; }
    const ProfilePaths& profile() const override { return m_profile; }
    QTextEdit* activeEditor() const override { return editor; }
    int currentZoom() const override { return zoom; }
    void setZoom(int percent) override {
        zoom = percent;
        zooms.append(percent);
    }
    void ShowSubtleMessage(const QString& text) override { messages << text; }
    bool openUrl(const QUrl& url) override {
        opened << url;
        return desktop ? desktop(url) : true;
    }

    QWidget window;
    QTextEdit* editor = nullptr;
    int zoom = 100;
    // Every setZoom, in order.
    QList<int> zooms;
    // Every subtle message, in order.
    QStringList messages;
    // Every address or file given to the desktop, and what the desktop does with it.
    QList<QUrl> opened;
    std::function<bool(const QUrl&)> desktop;

  private:
    ProfilePaths m_profile;
    ProjectSession m_session;
    CommandRegistry m_commands;
};

} // namespace tamsel::test
