#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// Whole memtool-convert processes, for their peak memory: the kernel's count of the child's
// largest resident set, in MB.
const std::filesystem::path& inputFolder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tolmar-convert-bench-in." + std::to_string(getpid()));
    return folder;
}

// The kernel counts into a child's peak the memory of the process it was forked from, so the
// converter is started by a spawner forked before the benchmarks allocate anything: it reads
// input paths from a pipe, one a line, and answers each with the converter's peak, or -1 when the
// conversion failed.
class Spawner {
  public:
    void start() {
        int requests[2];
        int answers[2];
        if (pipe(requests) != 0 || pipe(answers) != 0) {
            std::perror("pipe");
            std::exit(1);
        }
        if (fork() == 0) {
            close(requests[1]);
            close(answers[0]);
            serve(fdopen(requests[0], "r"), fdopen(answers[1], "w"));
            _exit(0);
        }
        close(requests[0]);
        close(answers[1]);
        requests_ = fdopen(requests[1], "w");
        answers_ = fdopen(answers[0], "r");
    }

    double peakMegabytesOfConverting(const std::filesystem::path& input) {
        std::fprintf(requests_, "%s\n", input.c_str());
        std::fflush(requests_);
        double peak = -1;
        if (std::fscanf(answers_, "%lf", &peak) != 1) {
            return -1;
        }
        return peak;
    }

  private:
    static void serve(FILE* requests, FILE* answers) {
        char line[4096];
        while (std::fgets(line, sizeof line, requests)) {
            std::string input(line);
            input.pop_back();
            std::string out = input + ".sheets";
            std::vector<std::string> arguments{"memtool-convert", "convert", input, "--out", out};
            std::vector<char*> argv;
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            const pid_t child = fork();
            if (child == 0) {
                std::freopen("/dev/null", "w", stdout);
                execv(TOLMAR_MEMTOOL_CONVERT, argv.data());
                _exit(127);
            }
            int status = 0;
            rusage usage{};
            wait4(child, &status, 0, &usage);
            const bool converted = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            std::fprintf(answers, "%f\n",
                         converted ? static_cast<double>(usage.ru_maxrss) / 1024 : -1.0);
            std::fflush(answers);
        }
    }

    FILE* requests_ = nullptr;
    FILE* answers_ = nullptr;
};

Spawner& spawner() {
    static Spawner spawner;
    return spawner;
}

void reportPeak(benchmark::State& state, const std::filesystem::path& input) {
    double peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, spawner().peakMegabytesOfConverting(input));
    }
    state.counters["peak_MB"] = peak;
    state.counters["input_MB"] = static_cast<double>(std::filesystem::file_size(input)) / 1e6;
}

// A download of DEM5A for one sheet as the agency packs it: a zip of the hundred files of its
// third-level meshes.
std::filesystem::path dem5aZip() {
    const std::filesystem::path path = inputFolder() / "FG-GML-5238-77-DEM5A.zip";
    if (std::filesystem::exists(path)) {
        return path;
    }
    std::filesystem::create_directories(inputFolder());
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    std::vector<std::string> files;
    files.reserve(100);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            const convert::Mesh part{convert::Mesh::Level::Third, kSheet.row * 10 + row,
                                     kSheet.column * 10 + column};
            files.push_back(convert::syntheticDem5a(part));
            const std::string name = "FG-GML-" + part.code().substr(0, 4) + "-" +
                                     part.code().substr(4, 2) + "-" + part.code().substr(6) +
                                     "-DEM5A-20161001.xml";
            zip_source_t* source =
                zip_source_buffer(archive, files.back().data(), files.back().size(), 0);
            zip_file_add(archive, name.c_str(), source, 0);
        }
    }
    zip_close(archive);
    return path;
}

std::filesystem::path dem10bFile() {
    const std::filesystem::path path = inputFolder() / "FG-GML-5238-77-DEM10B.xml";
    if (!std::filesystem::exists(path)) {
        std::filesystem::create_directories(inputFolder());
        std::ofstream(path, std::ios::binary) << dem10b();
    }
    return path;
}

void BM_ProcessConvertDem5aZip(benchmark::State& state) {
    reportPeak(state, dem5aZip());
}
BENCHMARK(BM_ProcessConvertDem5aZip)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProcessConvertDem10bFile(benchmark::State& state) {
    reportPeak(state, dem10bFile());
}
BENCHMARK(BM_ProcessConvertDem10bFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    spawner().start();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(inputFolder());
    return 0;
}
