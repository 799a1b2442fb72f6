#pragma once

// The main window's services for a benchmark: one session, one command registry and the
// editor under measure; everything else does nothing.

#include "platform/CommandRegistry.h"
#include "session/Profile.h"
#include "session/ProjectSession.h"
#include "session/WindowServices.h"

#include <QUrl>
#include <QWidget>

namespace tamsel::bench {

class BenchWindow : public WindowServices {
  public:
    BenchWindow() : m_session(QStringLiteral("writer")), m_commands(&window) {}

    QWidget* dialogParent() override { return &window; }
    ProjectSession& session() override { return m_session; }
    CommandRegistry& commands() override { return m_commands; }
    const ProfilePaths& profile() const override { return m_profile; }
    QTextEdit* activeEditor() const override { return editor; }
    int currentZoom() const override { return 100; }
    void setZoom(int) override {}
    void ShowSubtleMessage(const QString&) override {}
    bool openUrl(const QUrl&) override { return false; }

    QWidget window;
    QTextEdit* editor = nullptr;

  private:
    ProfilePaths m_profile;
    ProjectSession m_session;
    CommandRegistry m_commands;
};

} // namespace tamsel::bench
