#pragma once

// The OK and Cancel row every dialog of the application ends with.

#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace tamsel {

// Adds OK (BitBtn1, the default button) and Cancel (BitBtn2) to layout. OK accepts the dialog,
// or runs onOk instead when given (a dialog that checks its fields first and accepts itself).
void AddOkCancelButtons(QDialog* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel,
                        std::function<void()> onOk = {});

} // namespace tamsel
