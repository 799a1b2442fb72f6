// export: the manuscript of a project file to DOCX, ODT, EPUB, RTF, HTML, Markdown, LaTeX or
// plain text, for scripted builds.

#include "core/Clock.h"
#include "document/ProjectDocument.h"
#include "document/ProjectError.h"
#include "document/TreeCodec.h"
#include "export/Exporter.h"
#include "platform/IniFile.h"
#include "session/Profile.h"
#include "tool/ToolCommand.h"

#include <QFileInfo>

namespace tamsel {

namespace {

// Exports a project's manuscript from the command line. runExport parses its options, loads the
// project and reads the node list from its Tree record. It turns --part or --chapter N into the
// NodeID of the N-th node of that level, then hands the document, the nodes and an ExportRequest
// to ExportManuscript. Export options come from the settings file when that file exists; otherwise
// the request keeps its defaults. Damaged scenes reported back become warnings on err while the
// command still succeeds, and a ProjectError from loading or exporting becomes a one-line failure.
const char kExportUsage[] =
    "Usage: tamsel-tool export PROJECT OUT [--part N | --chapter N] [--format F]\n\n"
    "Exports the manuscript of the project file PROJECT to OUT: the whole project, or the\n"
    "N-th Part or N-th Chapter counted from 1 in the manuscript's order. The format comes\n"
    "from OUT's extension unless --format names it: docx, odt, epub, rtf, html, md, tex, txt.\n"
    "Headings, scene separators and the other export options are those of the application's\n"
    "settings file (the profile folder, or TAMSEL_PROFILE_DIR). OUT is replaced only once\n"
    "complete. Scenes whose text is damaged are exported as far as they can be read and named\n"
    "on standard error.\n";

// The NodeID of the n-th node of a level, or 0.
qint32 nthNode(const QList<TreeNodeRecord>& nodes, int level, int n) {
    // n counts down on each node of the wanted level in list order, so with n = 2 the second match
    // brings it to 0 and is returned. A level with fewer than n nodes yields 0.
    for (const TreeNodeRecord& node : nodes)
        if (node.level == level && --n == 0) return node.nodeId;
    return 0;
}

// Writes one prefixed line to err and returns exit status 1, so a caller can return its result
// directly.
int fail(QTextStream& err, const QString& message) {
    err << "tamsel-tool: " << message << "\n";
    return 1;
}

int runExport(const QStringList& args, QTextStream& out, QTextStream& err) {
    QStringList files;
    std::optional<ExportFormat> format;
    ExportScope scope;
    int ordinal = 0;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // These three options consume the next argument. Any other argument starting with -- is
        // refused, and the rest are collected as positional files.
        const bool takesValue = a == u"--part" || a == u"--chapter" || a == u"--format";
        if (!takesValue) {
            if (a.startsWith(u"--"))
                return fail(err, QStringLiteral("unknown option %1\n").arg(a) + QLatin1String(kExportUsage));
            files << a;
            continue;
        }
        // An option given as the last argument has no value left to take.
        if (i + 1 == args.size()) return fail(err, a + QStringLiteral(" needs a value"));
        const QString value = args[++i];
        if (a == u"--format") {
            format = FormatByName(value);
            if (!format)
                return fail(err,
                            QStringLiteral("unknown format \"%1\" (docx, odt, epub, rtf, html, md, tex, txt)")
                                .arg(value));
            continue;
        }
        // A second --part or --chapter finds scope already changed from Project and is refused.
        if (scope.kind != ExportScope::Kind::Project)
            return fail(err, QStringLiteral("give either --part or --chapter"));
        bool ok = false;
        ordinal = value.toInt(&ok);
        // toInt fails on anything that is not a number; 0 and negative values are refused as well,
        // because ordinals count from 1.
        if (!ok || ordinal < 1) return fail(err, QStringLiteral("%1 needs a number from 1").arg(a));
        scope.kind = a == u"--part" ? ExportScope::Kind::Part : ExportScope::Kind::Chapter;
    }
    if (files.size() != 2) {
        err << "tamsel-tool: wrong number of arguments\n" << kExportUsage;
        return 1;
    }
    // An explicit --format takes precedence over OUT's extension.
    if (!format) format = FormatForPath(files[1]);
    if (!format) return fail(err, files[1] + QStringLiteral(": the extension names no format; use --format"));
    try {
        ProjectDocument doc;
        doc.load(files[0]);
        const XmlElement* tree = doc.record(u"Tree");
        // Without a Tree record the node list is empty, so any --part or --chapter then fails
        // below.
        const QList<TreeNodeRecord> nodes =
            tree ? ReadTreeElement(*tree, QStringLiteral("Tree")) : QList<TreeNodeRecord>{};
        if (scope.kind != ExportScope::Kind::Project) {
            const bool part = scope.kind == ExportScope::Kind::Part;
            scope.nodeId = nthNode(nodes, TreeLevel(scope.kind), ordinal);
            if (!scope.nodeId)
                return fail(err, files[0] + QStringLiteral(": the project has no %1 %2")
                                                .arg(part ? "Part" : "Chapter")
                                                .arg(ordinal));
        }
        ExportRequest request;
        // OUT is made absolute, while projectPath keeps the project path exactly as given.
        request.path = QFileInfo(files[1]).absoluteFilePath();
        request.format = *format;
        request.scope = scope;
        request.now = SystemClock().now();
        request.projectPath = files[0];
        const QString settings = ProfilePaths::locate().settingsFile();
        if (QFileInfo::exists(settings)) request.options = ExportOptions::fromIni(IniFile(settings));
        const ExportResult result = ExportManuscript(doc, nodes, request);
        for (const QString& scene : result.damagedScenes)
            err << "tamsel-tool: warning: the text of the scene \"" << scene
                << "\" is damaged; what could be read of it was exported\n";
        out << "Exported to " << result.path << "\n";
        return 0;
    } catch (const ProjectError& e) {
        return fail(err, e.message());
    }
}

const ToolCommand exportCommand("export", "export the manuscript (docx, odt, epub, rtf, html, md, tex, txt)",
                                kExportUsage, runExport, true);

} // namespace
} // namespace tamsel
