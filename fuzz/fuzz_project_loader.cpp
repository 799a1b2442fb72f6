// Feeds arbitrary bytes to the project loader the way opening a file or "tamsel-tool info"
// does: decompress, parse, read the index, the manuscript and Notes Master trees and every
// record through its codec. Bytes that are no zlib stream are also read as plain XML, so the
// parser and the codecs see most of the inputs. Nothing may crash, hang or trip the
// sanitizers, and what we write we must read back.

#include "document/ChapterRecord.h"
#include "document/Logs.h"
#include "document/PartRecord.h"
#include "document/ProjectDocument.h"
#include "document/ProjectError.h"
#include "document/ProjectSummary.h"
#include "document/SceneRecord.h"
#include "document/TreeCodec.h"
#include "document/Values.h"

#include <cstdlib>

using namespace tamsel;

namespace {

void readRecords(const ProjectDocument& doc) {
    try {
        SummarizeProject(doc);
    } catch (const ProjectError&) {
    }
    for (const char* prefix : {"Tree", "NMTree"}) {
        if (const XmlElement* tree = doc.record(QString::fromLatin1(prefix))) {
            try {
                ReadTreeElement(*tree, QString::fromLatin1(prefix));
            } catch (const ProjectError&) {
            }
        }
    }
    ReadLogLines(doc);
    Base64ElementToLines(doc.record(u"Playlist"));
    for (const auto& record : doc.ProjectRoot().children()) {
        const QString& name = record->name();
        try {
            if (name.startsWith(u"Scene")) {
                const SceneRecord r = SceneRecord::fromElement(*record);
                // The scene page writes what it read: that must read back the same.
                const SceneRecord again = SceneRecord::fromElement(*r.toElement(1));
                if (again.edit != r.edit || again.chars != r.chars || again.goals != r.goals) std::abort();
            } else if (name.startsWith(u"Chapter")) {
                ChapterRecord::fromElement(*record);
            } else if (name.startsWith(u"Part")) {
                PartRecord::fromElement(*record);
            } else {
                TextAttr(*record, u"Name");
            }
        } catch (const ProjectError&) {
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    ProjectDocument doc;
    try {
        doc.loadFromBytes(bytes, QStringLiteral("fuzz.taDOC"));
    } catch (const ProjectError&) {
        try {
            doc.loadFromXml(bytes, QStringLiteral("fuzz.xml"));
        } catch (const ProjectError&) {
            return 0;
        }
    }
    readRecords(doc);
    // Our own XML must load again, as the same document.
    ProjectDocument again;
    try {
        again.loadFromXml(doc.toXml(), QStringLiteral("rewritten"));
    } catch (const ProjectError&) {
        std::abort();
    }
    return 0;
}
