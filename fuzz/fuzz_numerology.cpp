// Feeds arbitrary bytes to the numerology table reader as a Numerology.ini, then works out a
// few names with it: no crash, hang or sanitizer report, and every digit within 0–9.

#include "FuzzFile.h"
#include "bible/Numerology.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = tamsel::fuzz::WriteInput(QStringLiteral("Numerology.ini"), data, size);
    const auto table = tamsel::NumerologyTable::read(path);
    if (!table) std::abort();
    for (const QString& name :
         {QStringLiteral("Anna Berg"), QStringLiteral("ÆØÅ ß é"), QStringLiteral("[]=;,%"), QString()}) {
        const int sum = tamsel::NumerologySum(name, *table);
        const int digit = tamsel::ReduceToDigit(sum);
        if (sum < 0 || digit < 0 || digit > 9) std::abort();
        (void)tamsel::NumerologyMeaning(name, *table);
    }
    return 0;
}
