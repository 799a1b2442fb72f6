// info, dump and pack: reading and writing project files from scripts.

#include "core/AtomicWrite.h"
#include "core/TextUtils.h"
#include "document/ProjectDocument.h"
#include "document/ProjectError.h"
#include "document/ProjectSummary.h"
#include "tool/ToolCommand.h"

#include <QFile>
#include <cstdio>

namespace tamsel {

namespace {

// Three project-file commands. info loads a project and prints its summary, dump decompresses the
// file's bytes to raw XML on standard output, and pack parses XML and writes it compressed as a
// project file. Each command first checks its argument count with wrongArgs, which prints the
// usage and returns true when the count differs. Each turns a ProjectError into one line on err
// and exit status 1.
bool wrongArgs(const QStringList& args, int n, const char* usage, QTextStream& err) {
    if (args.size() == n) return false;
    err << "tamsel-tool: wrong number of arguments\n" << usage;
    return true;
}

const char kInfoUsage[] = "Usage: tamsel-tool info FILE\n\n"
                          "Prints a summary of the project FILE, one 'Key: value' line each:\n"
                          "Title, Parts, Chapters, Scenes, Characters, Locations, Items, Words and Time\n"
                          "(Words and Time from the scenes' stored statistics; Time as DD - HH:MM:SS).\n";

int runInfo(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (wrongArgs(args, 1, kInfoUsage, err)) return 1;
    try {
        ProjectDocument doc;
        doc.load(args[0]);
        const ProjectSummary s = SummarizeProject(doc);
        // The keys are printed in a fixed order, one "Key: value" line each, so scripts can read
        // them line by line.
        out << "Title: " << s.title << "\n"
            << "Parts: " << s.parts << "\n"
            << "Chapters: " << s.chapters << "\n"
            << "Scenes: " << s.scenes << "\n"
            << "Characters: " << s.characters << "\n"
            << "Locations: " << s.locations << "\n"
            << "Items: " << s.items << "\n"
            << "Words: " << GroupThousands(s.totals.words) << "\n"
            << "Time: " << FormatDuration(s.totals.seconds) << "\n";
        return 0;
    } catch (const ProjectError& e) {
        err << "tamsel-tool: " << e.message() << "\n";
        return 1;
    }
}

const char kDumpUsage[] =
    "Usage: tamsel-tool dump FILE\n\nWrites the decompressed XML of the project FILE to standard output.\n";

int runDump(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (wrongArgs(args, 1, kDumpUsage, err)) return 1;
    QFile f(args[0]);
    // A missing file gets its own message before open is tried.
    if (!f.exists()) {
        err << "tamsel-tool: " << args[0] << ": the file does not exist\n";
        return 1;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        err << "tamsel-tool: " << args[0] << ": " << f.errorString() << "\n";
        return 1;
    }
    try {
        // The whole file is read and decompressed before anything is printed, so a ProjectError
        // leaves standard output empty.
        const QByteArray xml = DecompressProject(f.readAll());
        // out is flushed first so that anything it buffered comes before the XML. The XML itself
        // bypasses QTextStream and goes to stdout as raw bytes, keeping its encoding unchanged.
        out.flush();
        std::fwrite(xml.constData(), 1, size_t(xml.size()), stdout);
        std::fflush(stdout);
        return 0;
    } catch (const ProjectError& e) {
        err << "tamsel-tool: " << args[0] << ": " << e.message() << "\n";
        return 1;
    }
}

const char kPackUsage[] = "Usage: tamsel-tool pack XMLFILE OUT\n\n"
                          "Checks that XMLFILE is well-formed XML and writes it as the project file OUT\n"
                          "(compressed as the application writes it; OUT is replaced only once complete).\n";

int runPack(const QStringList& args, QTextStream&, QTextStream& err) {
    if (wrongArgs(args, 2, kPackUsage, err)) return 1;
    QFile in(args[0]);
    if (!in.open(QIODevice::ReadOnly)) {
        // open is tried first; only when it fails is existence checked, to choose which message to
        // show.
        err << "tamsel-tool: " << args[0] << ": "
            << (in.exists() ? in.errorString() : "the file does not exist") << "\n";
        return 1;
    }
    try {
        const QByteArray xml = in.readAll();
        // The parse result is discarded; only getting past this call matters, because compressing
        // and writing come after it.
        ParseXml(xml); // refuse what the application could not open
        const QByteArray packed = CompressProject(xml);
        QString why;
        if (!AtomicWrite(args[1], packed, &why)) {
            err << "tamsel-tool: " << args[1] << ": " << why << "\n";
            return 1;
        }
        return 0;
    } catch (const ProjectError& e) {
        // Errors from parsing or compressing name the input file, while the write error above
        // names OUT.
        err << "tamsel-tool: " << args[0] << ": " << e.message() << "\n";
        return 1;
    }
}

// These are registered without needsGui, so they run under a plain QCoreApplication.
const ToolCommand infoCommand("info", "summary of a project file", kInfoUsage, runInfo);
const ToolCommand dumpCommand("dump", "the decompressed XML of a project file", kDumpUsage, runDump);
const ToolCommand packCommand("pack", "write an XML file as a project file", kPackUsage, runPack);

} // namespace
} // namespace tamsel
