#include <benchmark/benchmark.h>

#include "cutfiles/ModelLayout.h"
#include "cutfiles/PdfFile.h"
#include "cutfiles/PinHoles.h"
#include "cutfiles/StlFiles.h"
#include "cutfiles/SvgFiles.h"
#include "ui/ScriptedWindow.h"
#include "viewer/CutFilesSave.h"
#include "viewer/Form1.h"
#include "viewer/ViewerLayout.h"

namespace {

const char* const kSheet = TOLMAR_SAMPLES "/5238/523877.mem";

// The sample sheet as the viewer loads it, at 10 m a layer: 130 layers from 110 m to 1410 m.
cutfiles::SheetModel loadedSheet() {
    ui::ScriptedWindow window({viewer::mainWindowLayout(viewer::tolmarParams)});
    viewer::Form1 form(viewer::tolmarParams, window);
    form.load();
    window.openDialogAnswers.push_back(kSheet);
    window.messageAnswers.push_back(ui::kOk);
    form.fopenClick();
    return viewer::modelCutSheet(form.state(), viewer::tolmarParams);
}

cutfiles::Material tenMetres() {
    cutfiles::Material material;
    material.intervalMetres = 10;
    material.scale = 50000;
    material.boardMm = 0.2;
    return material;
}

// Every layer's outlines, pin holes and SVG cut file, as memtool makes them before writing.
void BM_CutFilesAtTenMetres(benchmark::State& state) {
    const cutfiles::SheetModel sheet = loadedSheet();
    const cutfiles::Material material = tenMetres();
    for (auto _ : state) {
        std::vector<cutfiles::Layer> layers = cutfiles::buildLayers(sheet, material);
        auto pins = cutfiles::placePinHoles(layers, cutfiles::cellMm(sheet, material));
        std::size_t bytes = 0;
        for (std::size_t k = 0; k < layers.size(); ++k) {
            bytes += cutfiles::layerSvg(sheet, material, layers, k, pins).size();
        }
        bytes += cutfiles::overviewSvg(sheet, material, layers).size();
        benchmark::DoNotOptimize(bytes);
        state.counters["layers"] = static_cast<double>(layers.size());
    }
}
BENCHMARK(BM_CutFilesAtTenMetres)->Unit(benchmark::kMillisecond);

void BM_LayersPdfAtTenMetres(benchmark::State& state) {
    const cutfiles::SheetModel sheet = loadedSheet();
    const cutfiles::Material material = tenMetres();
    std::vector<cutfiles::Layer> layers = cutfiles::buildLayers(sheet, material);
    auto pins = cutfiles::placePinHoles(layers, cutfiles::cellMm(sheet, material));
    for (auto _ : state) {
        benchmark::DoNotOptimize(cutfiles::layersPdf(sheet, material, layers, pins).size());
    }
}
BENCHMARK(BM_LayersPdfAtTenMetres)->Unit(benchmark::kMillisecond);

void BM_SteppedSolidAtTenMetres(benchmark::State& state) {
    const cutfiles::SheetModel sheet = loadedSheet();
    const cutfiles::Material material = tenMetres();
    for (auto _ : state) {
        auto triangles = cutfiles::steppedSolid(sheet, material, 2.0);
        benchmark::DoNotOptimize(cutfiles::stlBytes(triangles, "bench").size());
    }
}
BENCHMARK(BM_SteppedSolidAtTenMetres)->Unit(benchmark::kMillisecond);

}  // namespace
