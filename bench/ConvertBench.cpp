#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "DemReader.h"
#include "SheetConversion.h"
#include "SheetFile.h"
#include "SyntheticDem.h"

namespace {

const convert::Mesh kSheet = *convert::parseMesh("523877");

// One full-size DEM10B file (1125 × 750 tuples), made once for all benchmarks.
const std::string& dem10b() {
    static const std::string xml = convert::syntheticDem10b(kSheet);
    return xml;
}

convert::ConvertedSheet convertOnce() {
    convert::TileSet tiles;
    tiles.add(convert::readDemTile(dem10b(), "FG-GML-5238-77-DEM10B.xml"));
    return convert::fiftyMetreSheet(tiles, kSheet, "");
}

// Everything a conversion of one file does but the writing: the XML read into a tile, the 50 m
// cells sampled and the sheet's records made.
void BM_ConvertDem10bFile(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(convertOnce().bytes.data());
    }
    state.counters["xml_MB"] = static_cast<double>(dem10b().size()) / 1e6;
}
BENCHMARK(BM_ConvertDem10bFile)->Unit(benchmark::kMillisecond);

// The same with the sheet written to a file and synced to the disk.
void BM_ConvertDem10bFileAndWrite(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tolmar-convert-bench." + std::to_string(getpid()));
    for (auto _ : state) {
        convert::ConvertedSheet made = convertOnce();
        convert::writeSheetFile(folder, made.sheet, made.bytes);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ConvertDem10bFileAndWrite)->Unit(benchmark::kMillisecond);

void BM_ReadDem10bFile(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert::readDemTile(dem10b(), "dem.xml").metres.data());
    }
}
BENCHMARK(BM_ReadDem10bFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
