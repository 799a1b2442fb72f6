#pragma once

// The large picture buttons of the New selector and the save pop-up.

#include <QIcon>
#include <QString>

class QToolButton;
class QWidget;

namespace tamsel {

QToolButton* NewPictureButton(QWidget* parent, const char* name, const QIcon& icon, const QString& text,
                              const QString& hint);

} // namespace tamsel
