#pragma once

#include <QIcon>

namespace tamsel {

// One of the writing aids' own icons ("spell", "help", …).
QIcon AidsIcon(const char* name);

} // namespace tamsel
