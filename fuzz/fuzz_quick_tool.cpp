// Feeds arbitrary bytes to the quick-tool reader as a .taQuick file and expands it for the
// project and for one character, then answers its prompt markers: no crash, hang or sanitizer
// report. The same bytes also go through the boilerplate processing, which shares the marks.

#include "FuzzFile.h"
#include "document/ProjectDocument.h"
#include "document/ProjectError.h"
#include "document/XmlElement.h"
#include "templates/Boilerplates.h"
#include "templates/Placeholders.h"
#include "templates/QuickTools.h"

#include <QGuiApplication>
#include <cstdlib>

namespace {

tamsel::ProjectPlaceholderValues values() {
    tamsel::ProjectPlaceholderValues v;
    v.xtraTemplatesFolder = QStringLiteral("/home/anna/XtraTemplates/");
    v.boilerFolder = QStringLiteral("/home/anna/Boiler/");
    v.projectFileName = QStringLiteral("/home/anna/Novel.taDOC");
    v.title = QStringLiteral("Storm %Author% @[Title?]@");
    v.author = QStringLiteral("Anna {Berg}\\");
    v.totalWords = 1234567;
    v.totalSeconds = 93784;
    return v;
}

const tamsel::XmlElement& character() {
    static const auto element = tamsel::ParseXml(
        QByteArrayLiteral(R"(<Char0><Names Short="Anna" First="%LastName%" Last="Berg"/><Types Gender="1"/>)"
                          R"(<Status Age="34"/><Desc01 EyeColor="@[Eyes]@"/></Char0>)"));
    return *element;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = tamsel::fuzz::WriteInput(QStringLiteral("Fuzz.taQuick"), data, size);
    const tamsel::ProjectDocument doc;
    const auto asker = [](const QString& prompt) -> std::optional<QString> {
        return prompt + QStringLiteral("!");
    };
    const auto result = tamsel::BuildQuickToolOutput(path, values(), doc);
    if (result) {
        const QString text = tamsel::LinesText(result->lines);
        try {
            (void)tamsel::AskPromptMarkers(tamsel::ExpandCharacterPlaceholders(text, character()), asker);
        } catch (const tamsel::ProjectError&) {
        }
    }
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)tamsel::ProcessBoilerplateFile(bytes, values(), asker);
    return 0;
}
