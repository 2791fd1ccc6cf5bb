#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "cutfiles/CutFiles.h"
#include "cutfiles/ModelLayout.h"
#include "cutfiles/PdfFile.h"
#include "cutfiles/StlFiles.h"
#include "cutfiles/SvgFiles.h"
#include "sheet/Extremes.h"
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

// Every layer's outlines, cards and SVG cut file, as memtool makes them before writing.
void BM_CutFilesAtTenMetres(benchmark::State& state) {
    const cutfiles::SheetModel sheet = loadedSheet();
    const cutfiles::Material material = tenMetres();
    for (auto _ : state) {
        const cutfiles::CutModel model = cutfiles::makeCutModel(sheet, material, {});
        std::size_t bytes = 0;
        for (const cutfiles::Card& card : model.cards) {
            bytes += cutfiles::layerSvg(sheet, material, card).size();
        }
        bytes += cutfiles::overviewSvg(sheet, material, model.cards, nullptr,
                                       cutfiles::FileLanguage::reader)
                     .size();
        benchmark::DoNotOptimize(bytes);
        state.counters["layers"] = static_cast<double>(model.layers.size());
    }
}
BENCHMARK(BM_CutFilesAtTenMetres)->Unit(benchmark::kMillisecond);

void BM_LayersPdfAtTenMetres(benchmark::State& state) {
    const cutfiles::SheetModel sheet = loadedSheet();
    const cutfiles::Material material = tenMetres();
    const cutfiles::CutModel model = cutfiles::makeCutModel(sheet, material, {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(cutfiles::layersPdf(sheet, material, model.cards, nullptr,
                                                     cutfiles::FileLanguage::reader)
                                     .size());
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

// Sheets no one models but anyone may have, at 20 m a layer: cells alternating between 0 and
// 9999 m, 500 layers of 20,000 islands each, all of them too small to cut; and noise, refused
// once its outlines pass the corners that are made at most. Either costs a bounded multiple of
// BM_LimitLayerMasks, the least that any cut of the same 500 layers does.
cutfiles::SheetModel sheetOf(const std::function<int(int, int)>& metres) {
    cutfiles::SheetModel sheet;
    sheet.code = "523877";
    sheet.placeName = "御殿場";
    sheet::ExtremesFinder extremes;
    for (int i = 1; i <= cutfiles::CellMask::kCells; ++i) {
        for (int j = 1; j <= cutfiles::CellMask::kCells; ++j) {
            sheet.elevation.set(i, j, static_cast<std::int16_t>(metres(i, j)));
            extremes.add(metres(i, j));
        }
    }
    sheet.minHeightText = extremes.minHeightText();
    sheet.maxHeightText = extremes.maxHeightText();
    return sheet;
}

int alternating(int i, int j) {
    return (i + j) % 2 ? 9999 : 0;
}

int noise(int i, int j) {
    std::uint32_t h =
        static_cast<std::uint32_t>(i) * 73856093u ^ static_cast<std::uint32_t>(j) * 19349663u;
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    return static_cast<int>((h ^ (h >> 15)) % 10000);
}

cutfiles::Material twentyMetres() {
    cutfiles::Material material;
    material.intervalMetres = 20;
    material.scale = 50000;
    material.boardMm = 0.4;
    return material;
}

// Everything memtool makes of a model before it writes the files, or its refusal.
void cutWhole(const cutfiles::SheetModel& sheet, const cutfiles::Material& material,
              benchmark::State& state) {
    std::size_t bytes = 0;
    try {
        const cutfiles::CutModel model = cutfiles::makeCutModel(sheet, material, {});
        for (const cutfiles::Card& card : model.cards) {
            bytes += cutfiles::layerSvg(sheet, material, card).size();
        }
        bytes += cutfiles::overviewSvg(sheet, material, model.cards, nullptr,
                                       cutfiles::FileLanguage::reader)
                     .size();
        bytes += cutfiles::layersPdf(sheet, material, model.cards, nullptr,
                                     cutfiles::FileLanguage::reader)
                     .size();
        state.counters["refused"] = 0;
    } catch (const cutfiles::ModelTooLarge&) {
        state.counters["refused"] = 1;
    }
    benchmark::DoNotOptimize(bytes);
}

void BM_CutFilesOfAlternatingCells(benchmark::State& state) {
    const cutfiles::SheetModel sheet = sheetOf(alternating);
    for (auto _ : state) {
        cutWhole(sheet, twentyMetres(), state);
    }
}
BENCHMARK(BM_CutFilesOfAlternatingCells)->Unit(benchmark::kMillisecond);

void BM_CutFilesOfNoise(benchmark::State& state) {
    const cutfiles::SheetModel sheet = sheetOf(noise);
    for (auto _ : state) {
        cutWhole(sheet, twentyMetres(), state);
    }
}
BENCHMARK(BM_CutFilesOfNoise)->Unit(benchmark::kMillisecond);

// The 500 layers of the alternating sheet at 20 m as plain masks, each with its edges between a
// held and an unheld cell counted: what every cut of them must at least look at.
void BM_LimitLayerMasks(benchmark::State& state) {
    constexpr int kCells = cutfiles::CellMask::kCells;
    std::vector<std::int16_t> cells(static_cast<std::size_t>(kCells) * kCells);
    for (int i = 0; i < kCells; ++i) {
        for (int j = 0; j < kCells; ++j) {
            cells[static_cast<std::size_t>(i * kCells + j)] =
                static_cast<std::int16_t>(alternating(i + 1, j + 1));
        }
    }
    std::vector<std::uint8_t> mask(cells.size());
    for (auto _ : state) {
        std::size_t edges = 0;
        for (int bound = 0; bound < 10000; bound += 20) {
            for (std::size_t k = 0; k < cells.size(); ++k) {
                mask[k] = cells[k] >= bound;
            }
            for (int i = 0; i < kCells; ++i) {
                for (int j = 0; j + 1 < kCells; ++j) {
                    const std::size_t k = static_cast<std::size_t>(i * kCells + j);
                    edges += mask[k] != mask[k + 1];
                    edges += i + 1 < kCells && mask[k] != mask[k + kCells];
                }
            }
        }
        benchmark::DoNotOptimize(edges);
    }
}
BENCHMARK(BM_LimitLayerMasks)->Unit(benchmark::kMillisecond);

}  // namespace
