#pragma once

#include <QString>
#include <stdexcept>

namespace tamsel {

// A project file or record that cannot be read or written; the text is shown to the user.
class ProjectError : public std::runtime_error {
  public:
    explicit ProjectError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

  private:
    QString m_message;
};

} // namespace tamsel
