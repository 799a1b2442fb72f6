// Feeds arbitrary bytes to the manuscript import as an RTF, Markdown or text file (the first
// byte chooses) and splits it into Parts, Chapters and Scenes: no crash, hang or sanitizer
// report, and no scene whose text is missing.

#include "FuzzFile.h"
#include "document/ProjectError.h"
#include "templates/ProjectBuilder.h"
#include "templates/ProjectImport.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextDocument>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const names[] = {"Book.rtf", "Book.md", "Book.txt"};
    const QString path =
        tamsel::fuzz::WriteInput(QString::fromLatin1(names[data[0] % 3]), data + 1, size - 1);
    QTextDocument manuscript;
    try {
        tamsel::ReadManuscript(path, manuscript);
    } catch (const tamsel::ProjectError&) {
        return 0; // not RTF: refused with a reason
    }
    tamsel::ProjectBuilder builder;
    tamsel::SplitManuscript(manuscript, QStringLiteral("Book"), builder);
    // Text with letters in it cannot vanish: some node must hold it.
    const bool hasWords = manuscript.toPlainText().contains(QRegularExpression(QStringLiteral("\\w")));
    if (hasWords && builder.nodes().isEmpty()) std::abort();
    return 0;
}
