#include "aids/AidsIcons.h"

// A static library's resources are not pulled in by the linker on their own.
static void initAidsResources() {
    Q_INIT_RESOURCE(aids);
}

namespace tamsel {

QIcon AidsIcon(const char* name) {
    static const bool ready = (initAidsResources(), true);
    Q_UNUSED(ready);
    return QIcon(QStringLiteral(":/aids/icons/%1.svg").arg(QLatin1String(name)));
}

} // namespace tamsel
