#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "geomap/MapDrawing.h"
#include "geomap/MapFile.h"
#include "geomap/MapLaying.h"
#include "sheet/ViewerSheet.h"

namespace {

// Ten contacts across the cone, conformable and dipping east, under an unconformity, and three
// faults, one of them older than the unconformity.
std::string tenContactsThreeFaults() {
    std::string units, contacts;
    for (int k = 0; k <= 10; ++k) {
        units += std::string(k ? ", " : "") + R"({"name": "U)" + std::to_string(k) + "\"}";
    }
    for (int k = 0; k < 10; ++k) {
        const bool top = k == 0;
        contacts += std::string(k ? ", " : "") + R"({"base_of": "U)" + std::to_string(k) +
                    R"(", "at": [)" + std::to_string(60 + 30 * k) + R"(, 200], "strike": ")" +
                    (top ? "EW" : "N18E") + R"(", "dip": ")" + (top ? "0" : "30E") + "\"" +
                    (top ? R"(, "unconformity": true)" : "") + "}";
    }
    return R"({"sheet": "s.mem", "units": [)" + units + R"(], "contacts": [)" + contacts +
           R"(], "faults": [
        {"name": "F1", "at": [200, 100], "strike": "N80W", "dip": "70N", "throw": 50, "down": "N"},
        {"name": "F2", "at": [300, 250], "strike": "NS", "dip": "60E", "throw": 80, "down": "E"},
        {"name": "F3", "at": [100, 300], "strike": "N45E", "dip": "80NW", "throw": 30,
         "down": "SE", "after": "U1"}]})";
}

// Laying the map on the sheet and drawing it on the window's map as its 描画 does: the unit of
// every cell, the contacts' and faults' lines and the picture. Its limit is the outcrop tool's
// trace of one plane (BM_OutcropTrace).
void BM_GeoMapTenContactsThreeFaults(benchmark::State& state) {
    const auto sheet = sheet::readViewerSheet(TOLMAR_SAMPLES "/5238/523877.mem");
    const geomap::MapDocument document = geomap::parseMapText(tenContactsThreeFaults(), "map");
    const geomap::MapFrame frame{geology::GridFrame::squareCells(50), std::nullopt, std::nullopt,
                                 true};
    ui::Canvas picture(406, 422, ui::kWhite);
    for (auto _ : state) {
        const geomap::GeologicalMap map = geomap::layMap(document, sheet->elevation, frame, "map");
        const geomap::MapDrawing drawing =
            geomap::drawingOf(map, sheet->elevation, frame.grid, {50, 50});
        geomap::paintMap(picture, map, drawing);
        benchmark::DoNotOptimize(picture.data());
    }
}
BENCHMARK(BM_GeoMapTenContactsThreeFaults)->Unit(benchmark::kMicrosecond);

}  // namespace
