// Feeds arbitrary bytes to the tip reader as a tip file, choosing the first, a middle and the
// last tip: no crash, hang or sanitizer report, and never more lines than a numbered list holds
// (a damaged Count once filled memory with empty lines).

#include "FuzzFile.h"
#include "aids/uTipOfTheDay.h"

#include <QCoreApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = tamsel::fuzz::WriteInput(QStringLiteral("Fuzz.taTip"), data, size);
    const tamsel::RandomBelow choices[] = {[](int) { return 0; }, [](int bound) { return bound / 2; },
                                           [](int bound) { return bound - 1; }};
    for (const auto& random : choices) {
        const QStringList lines = tamsel::ReadTip(path, QStringLiteral("https://example.org"), random);
        if (lines.size() > 100'000) std::abort();
    }
    return 0;
}
