// The formatting bar's refresh, which runs every 100 ms, on a 100,000-word scene. Goal: under
// 1 ms a tick, with the cursor in a paragraph and with the whole text selected.

#include "BenchWindow.h"
#include "ProjectGenerator.h"
#include "manuscript/FormattingBar.h"
#include "platform/RichEdit.h"

#include <QTextBlock>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

using namespace tamsel;

namespace {

void BM_FormattingRefresh(benchmark::State& state) {
    bench::BenchWindow services;
    QWidget& window = services.window;
    RichEdit edit;
    edit.loadStream(bench::GenerateSceneRtf(100000, 7));
    services.editor = &edit;
    TFormattingBar bar(services);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(bar.buildEditorGroup(&window));
    layout->addWidget(bar.buildFormatGroups(&window));
    if (state.range(0) == 0) {
        QTextCursor cursor(edit.document()->findBlockByNumber(edit.document()->blockCount() / 2));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
    } else {
        edit.selectAll();
    }
    bar.tmrUpdateBtnTimer(); // the controls take the selection's values once
    for (auto _ : state)
        bar.tmrUpdateBtnTimer();
    state.SetLabel(state.range(0) == 0 ? "one paragraph" : "whole text");
}
BENCHMARK(BM_FormattingRefresh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
