// The rich-text layer on a long scene: 100,000 words of prose with italics and colour every
// third paragraph, as GenerateSceneRtf writes it. Goals: read >= 30 MB/s, write >= 50 MB/s,
// plain text < 5 ms.

#include "ProjectGenerator.h"
#include "platform/RichEdit.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace tamsel;

namespace {

constexpr int kWords = 100000;

const QByteArray& SceneRtf() {
    static const QByteArray rtf = bench::GenerateSceneRtf(kWords, 7);
    return rtf;
}

void BM_RtfRead(benchmark::State& state) {
    const QByteArray& rtf = SceneRtf();
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::load(doc, rtf);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_RtfRead)->Unit(benchmark::kMillisecond);

void BM_RtfWrite(benchmark::State& state) {
    QTextDocument doc;
    RtfReader::load(doc, SceneRtf());
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray out = RtfWriter::write(doc);
        bytes += out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_RtfWrite)->Unit(benchmark::kMillisecond);

// What the statistics call every second: the editor's plain text of the whole scene.
void BM_RichEditPlainText(benchmark::State& state) {
    RichEdit edit;
    edit.loadStream(SceneRtf());
    for (auto _ : state) {
        const QString text = edit.plainText();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["chars"] = double(edit.document()->characterCount());
}
BENCHMARK(BM_RichEditPlainText)->Unit(benchmark::kMillisecond);

} // namespace
