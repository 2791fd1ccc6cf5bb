#include <benchmark/benchmark.h>

#include "bench/LoadedPrograms.h"
#include "enlargement/EnlargedSheet.h"

namespace {

using bench::LoadedEnlarger;

// Everything a release does before the user answers the save dialog: the block copy, the
// interpolation, the preview and the 200 output rows. The dialog is cancelled.
void BM_EnlargeWindowWithPreview(benchmark::State& state) {
    LoadedEnlarger nobex;
    for (auto _ : state) {
        nobex.window.saveDialogAnswers.push_back(std::nullopt);
        nobex.window.saveDialogsShown.clear();
        nobex.form.enlargeWindow(80.5f, 60.0f);
        benchmark::DoNotOptimize(nobex.form.preview().data());
    }
}
BENCHMARK(BM_EnlargeWindowWithPreview)->Unit(benchmark::kMicrosecond);

void BM_BuildEnlargedRecords(benchmark::State& state) {
    LoadedEnlarger nobex;
    nobex.window.saveDialogAnswers.push_back(std::nullopt);
    nobex.form.enlargeWindow(80.5f, 60.0f);
    const enlarger::EnlargerState& s = nobex.form.state();
    for (auto _ : state) {
        sheet::SheetRecords records =
            enlargement::buildEnlargedRecords(s.sheetRecords, s.enlargedGrid);
        benchmark::DoNotOptimize(records.records.data());
    }
}
BENCHMARK(BM_BuildEnlargedRecords)->Unit(benchmark::kMicrosecond);

}  // namespace
