// The plain floors of the programs' work, each timed on the sample sheet after a check, not
// timed, that it computes the same pixels and bytes as the program does: a floor that did less
// than the program would make the program look slow, one that did something else would mean
// nothing.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/LoadedPrograms.h"
#include "bench/PlainFloors.h"
#include "enlargement/EnlargedSheet.h"
#include "sheet/ViewerSheet.h"

namespace {

constexpr int kTintInterval = 2;      // the tint map a load draws
constexpr int kContourInterval = 20;  // as BM_ContourMap draws
constexpr float kWindowX = 80.5f;     // as BM_EnlargeWindowWithPreview places the window
constexpr float kWindowY = 60.0f;

// The same pixels in the width x height block at (x, y) of two pictures, each laid row by row
// at its own width.
bool sameBlock(const std::uint32_t* real, int realWidth, const bench::Picture& floor,
               int floorWidth, int x, int y, int width, int height) {
    for (int row = y; row < y + height; ++row) {
        if (!std::equal(real + row * realWidth + x, real + row * realWidth + x + width,
                        floor.data() + row * floorWidth + x)) {
            return false;
        }
    }
    return true;
}

// The load's tint map and extremes as the viewer shows them.
std::string viewerLoadDiffers(const bench::ViewerCells& cells, const bench::Picture& map) {
    bench::LoadedViewer viewer;
    if (!sameBlock(viewer.form.map().data(), viewer.form.map().width(), map, bench::kMapWidth, 0, 0,
                   2 * bench::kCells, 2 * bench::kCells)) {
        return "the tint map's pixels differ from the viewer's";
    }
    const viewer::ViewerState& s = viewer.form.state();
    if (s.maxHeightText != std::to_string(cells.highest) ||
        s.minHeightText != std::to_string(cells.lowest)) {
        return "the extremes differ from the viewer's";
    }
    return {};
}

// The cells and extremes as the viewers read them.
std::string viewerCellsDiffer(const bench::ViewerCells& cells) {
    const auto sheet = sheet::readViewerSheet(bench::kSampleSheet);
    for (int row = 0; row < bench::kCells; ++row) {
        for (int column = 0; column < bench::kCells; ++column) {
            if (sheet->elevation.at(column + 1, row + 1) !=
                cells.metres[static_cast<std::size_t>(row * bench::kCells + column)]) {
                return "the cells differ from the viewers'";
            }
        }
    }
    if (sheet->maxHeightText != std::to_string(cells.highest) ||
        sheet->minHeightText != std::to_string(cells.lowest)) {
        return "the extremes differ from the viewers'";
    }
    return {};
}

std::string contourMapDiffers(const bench::Picture& map) {
    bench::LoadedViewer viewer;
    viewer.form.state().intervalValue = kContourInterval;
    viewer.form.contoursb();
    if (!sameBlock(viewer.form.map().data(), viewer.form.map().width(), map, bench::kMapWidth, 0, 0,
                   2 * bench::kCells, 2 * bench::kCells)) {
        return "the contour map's pixels differ from the viewer's";
    }
    return {};
}

std::string enlargementDiffers(const bench::Picture& preview, const std::string& file) {
    bench::LoadedEnlarger nobex;
    nobex.window.saveDialogAnswers.push_back(std::nullopt);
    nobex.form.enlargeWindow(kWindowX, kWindowY);
    if (!sameBlock(nobex.form.preview().data(), nobex.form.preview().width(), preview,
                   bench::kPreviewWidth, 1, 1, bench::kCells, bench::kCells)) {
        return "the preview's pixels differ from nobex's";
    }
    if (enlargement::encodeSheetFile(nobex.form.state().sheetRecords) != file) {
        return "the enlarged sheet's bytes differ from nobex's";
    }
    return {};
}

// Reading the sample sheet, its 40,000 fields four digits at a time with its extremes, and its
// tint map: the floor of a load.
void BM_FloorLoadAndTint(benchmark::State& state) {
    const auto colours = bench::viewerTintTable(kTintInterval);
    std::vector<char> buffer(256 * 1024);
    bench::ViewerCells cells{};
    bench::Picture map(bench::kMapWidth * bench::kMapHeight);
    if (!bench::loadAndTint(bench::kSampleSheet, colours, buffer, cells, map)) {
        state.SkipWithError("the floor cannot read the sample sheet");
        return;
    }
    if (const std::string differs = viewerLoadDiffers(cells, map); !differs.empty()) {
        state.SkipWithError(differs.c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            bench::loadAndTint(bench::kSampleSheet, colours, buffer, cells, map));
        benchmark::DoNotOptimize(map.data());
    }
}
BENCHMARK(BM_FloorLoadAndTint)->Unit(benchmark::kMicrosecond);

// Reading the sample sheet and its 40,000 fields four digits at a time with its extremes: the
// floor of the sheet reading in a load.
void BM_FloorReadCells(benchmark::State& state) {
    std::vector<char> buffer(256 * 1024);
    bench::ViewerCells cells{};
    if (!bench::parseViewerCells(bench::readWholeFile(bench::kSampleSheet, buffer), cells)) {
        state.SkipWithError("the floor cannot read the sample sheet");
        return;
    }
    if (const std::string differs = viewerCellsDiffer(cells); !differs.empty()) {
        state.SkipWithError(differs.c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            bench::parseViewerCells(bench::readWholeFile(bench::kSampleSheet, buffer), cells));
        benchmark::DoNotOptimize(cells.metres.data());
    }
}
BENCHMARK(BM_FloorReadCells)->Unit(benchmark::kMicrosecond);

// The loaded sheet's bands, steps and contour map at 20 m: the floor of the contour map.
void BM_FloorContourMap(benchmark::State& state) {
    std::vector<char> buffer(256 * 1024);
    bench::ViewerCells cells{};
    if (!bench::parseViewerCells(bench::readWholeFile(bench::kSampleSheet, buffer), cells)) {
        state.SkipWithError("the floor cannot read the sample sheet");
        return;
    }
    const auto bandOfMetres = bench::contourBandTable(kContourInterval);
    std::vector<std::int16_t> bands(cells.metres.size());
    bench::Picture map(bench::kMapWidth * bench::kMapHeight);
    bench::contourMap(cells, bandOfMetres, bands, map);
    if (const std::string differs = contourMapDiffers(map); !differs.empty()) {
        state.SkipWithError(differs.c_str());
        return;
    }
    for (auto _ : state) {
        bench::contourMap(cells, bandOfMetres, bands, map);
        benchmark::DoNotOptimize(map.data());
    }
}
BENCHMARK(BM_FloorContourMap)->Unit(benchmark::kMicrosecond);

// The block under the window, its 40,000 enlarged cells, their preview pixels and the enlarged
// sheet's bytes: the floor of an enlargement up to its save dialog.
void BM_FloorEnlargement(benchmark::State& state) {
    std::vector<char> buffer(256 * 1024);
    bench::EnlargerSource source;
    if (!bench::parseEnlargerSource(bench::readWholeFile(bench::kSampleSheet, buffer), source)) {
        state.SkipWithError("the floor cannot read the sample sheet");
        return;
    }
    const bench::EnlargerTables tables;
    bench::Picture preview(bench::kPreviewWidth * bench::kPreviewHeight);
    std::string file;
    if (!bench::enlarge(source, tables, kWindowX, kWindowY, preview, file)) {
        state.SkipWithError("the floor refuses the enlargement");
        return;
    }
    if (const std::string differs = enlargementDiffers(preview, file); !differs.empty()) {
        state.SkipWithError(differs.c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::enlarge(source, tables, kWindowX, kWindowY, preview, file));
        benchmark::DoNotOptimize(file.data());
        benchmark::DoNotOptimize(preview.data());
    }
}
BENCHMARK(BM_FloorEnlargement)->Unit(benchmark::kMicrosecond);

}  // namespace
