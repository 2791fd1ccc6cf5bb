#include <benchmark/benchmark.h>

#include "Form1.h"
#include "ScriptedWindow.h"
#include "ViewerLayout.h"

namespace {

const char* const kSheet = TOLMAR_SAMPLES "/5238/523877.mem";

// Reading, decoding and drawing one sheet's tint map: everything a load does but the question.
void BM_LoadAndTintMap(benchmark::State& state) {
    ui::ScriptedWindow window({viewer::mainWindowLayout(viewer::tolmarParams)});
    viewer::Form1 form(viewer::tolmarParams, window);
    form.load();
    for (auto _ : state) {
        window.openDialogAnswers.push_back(kSheet);
        window.messageAnswers.push_back(ui::kOk);
        window.progressValues.clear();
        form.fopenClick();
        benchmark::DoNotOptimize(form.map().data());
    }
}
BENCHMARK(BM_LoadAndTintMap)->Unit(benchmark::kMillisecond);

void BM_TintMapOnly(benchmark::State& state) {
    ui::ScriptedWindow window({viewer::mainWindowLayout(viewer::tolmarParams)});
    viewer::Form1 form(viewer::tolmarParams, window);
    form.load();
    window.openDialogAnswers.push_back(kSheet);
    window.messageAnswers.push_back(ui::kOk);
    form.fopenClick();
    for (auto _ : state) {
        window.progressValues.clear();
        form.drownew();
        benchmark::DoNotOptimize(form.map().data());
    }
}
BENCHMARK(BM_TintMapOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
