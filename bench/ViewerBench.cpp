#include <benchmark/benchmark.h>

#include "bench/LoadedPrograms.h"
#include "sheet/ViewerSheet.h"

namespace {

using bench::LoadedViewer;
const char* const kSheet = bench::kSampleSheet;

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

// Reading and decoding the sample sheet as a load does, nothing drawn.
void BM_ReadViewerSheet(benchmark::State& state) {
    for (auto _ : state) {
        auto sheet = sheet::readViewerSheet(kSheet);
        benchmark::DoNotOptimize(sheet.get());
    }
}
BENCHMARK(BM_ReadViewerSheet)->Unit(benchmark::kMicrosecond);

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

// One mouse move over the map with no tool: the readout of position and elevation.
void BM_ReadoutMouseMove(benchmark::State& state) {
    LoadedViewer viewer;
    float x = 0;
    for (auto _ : state) {
        viewer.form.picture1MouseMove(0, x, 399 - x);
        x = x < 399 ? x + 1 : 0;
    }
}
BENCHMARK(BM_ReadoutMouseMove)->Unit(benchmark::kMicrosecond);

// The sample sheet with its volcanic cone, at 20 m.
void BM_ContourMap(benchmark::State& state) {
    LoadedViewer viewer;
    viewer.form.state().intervalValue = 20;
    for (auto _ : state) {
        viewer.window.progressValues.clear();
        viewer.form.contoursb();
        benchmark::DoNotOptimize(viewer.form.map().data());
    }
}
BENCHMARK(BM_ContourMap)->Unit(benchmark::kMicrosecond);

// The most layers a sheet can need at the finest interval: 0 m to 3776 m at 10 m, 378 sheets.
void BM_ModelSheetsWorstCase(benchmark::State& state) {
    LoadedViewer viewer;
    viewer::ViewerState& s = viewer.form.state();
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            s.elevation.set(i, j,
                            static_cast<std::int16_t>(((i - 1) * 200 + (j - 1)) * 3776 / 39999));
        }
    }
    s.minHeightText = "0";
    s.maxHeightText = "3776";
    s.intervalValue = 10;
    for (auto _ : state) {
        viewer.window.progressValues.clear();
        viewer.form.modelsb();
        benchmark::DoNotOptimize(viewer.form.map().data());
    }
}
BENCHMARK(BM_ModelSheetsWorstCase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
