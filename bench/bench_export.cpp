// The manuscript export of the 1,000-scene benchmark project (100 Chapters of 10 scenes of
// about 1,000 words) to each format, written to a temporary folder as the application does.
// Goal: under 2 s for each format.

#include "ProjectGenerator.h"
#include "document/TreeCodec.h"
#include "export/Exporter.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace tamsel;

namespace {

struct Project {
    ProjectDocument doc;
    QList<TreeNodeRecord> nodes;
};

const Project& BenchmarkProject() {
    static const Project project = [] {
        Project p{bench::GenerateProject(bench::OptionsForScenes(1000)), {}};
        p.nodes = ReadTreeElement(*p.doc.record(u"Tree"), QStringLiteral("Tree"));
        return p;
    }();
    return project;
}

void BM_Export(benchmark::State& state) {
    const Project& p = BenchmarkProject();
    QTemporaryDir dir;
    ExportRequest r;
    r.format = kAllFormats[state.range(0)];
    r.path = dir.filePath(QStringLiteral("Novel.") + ExtensionOf(r.format));
    r.options.rtfSeparator = r.options.htmlSeparator = r.options.epubSeparator = QStringLiteral("* * *");
    r.options.rtfPart.include = r.options.rtfChapter.include = true;
    r.options.epubPartHeadings = r.options.epubChapterHeadings = true;
    r.now = QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);
    for (auto _ : state)
        ExportManuscript(p.doc, p.nodes, r);
    state.SetLabel(ExtensionOf(r.format).toStdString());
    state.counters["bytes"] = double(QFileInfo(r.path).size());
}
BENCHMARK(BM_Export)->DenseRange(0, std::size(kAllFormats) - 1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
