#pragma once

// Widgets the templates' windows share: the large picture buttons of the New selector and the
// save pop-up, and the headings of the wizards' pages.

#include <QIcon>
#include <QString>

class QLabel;
class QToolButton;
class QWidget;

namespace tamsel {

QToolButton* NewPictureButton(QWidget* parent, const char* name, const QIcon& icon, const QString& text,
                              const QString& hint);
// A page's heading: bold and larger than the text.
QLabel* NewPageTitle(const QString& text, QWidget* parent);

} // namespace tamsel
