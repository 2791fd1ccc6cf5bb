#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "convert/DemReader.h"
#include "convert/SheetConversion.h"
#include "convert/SheetFile.h"
#include "convert/SyntheticDem.h"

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

// The kernel counts into a child's peak the memory of the process it was forked from, so
// programs are started by a spawner forked before the benchmarks allocate anything: it reads
// command lines from a pipe, one a line with the arguments apart by tabs, runs each with its
// output thrown away and answers with its peak in MB, its wall time and its CPU time in seconds,
// the peak -1 when it failed.
struct ProcessRun {
    double peakMegabytes = -1;
    double seconds = 0;
    double cpuSeconds = 0;  // user and system, of all its threads
};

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

    ProcessRun run(const std::vector<std::string>& arguments) {
        std::string line;
        for (const std::string& argument : arguments) {
            line += (line.empty() ? "" : "\t") + argument;
        }
        std::fprintf(requests_, "%s\n", line.c_str());
        std::fflush(requests_);
        ProcessRun run;
        if (std::fscanf(answers_, "%lf %lf %lf", &run.peakMegabytes, &run.seconds,
                        &run.cpuSeconds) != 3) {
            return {};
        }
        return run;
    }

    double peakMegabytesOfConverting(const std::filesystem::path& input) {
        return run({TOLMAR_MEMTOOL_CONVERT, "convert", input.string(), "--out",
                    input.string() + ".sheets"})
            .peakMegabytes;
    }

  private:
    static void serve(FILE* requests, FILE* answers) {
        char line[4096];
        while (std::fgets(line, sizeof line, requests)) {
            std::vector<std::string> arguments{""};
            for (const char* c = line; *c != '\n' && *c != '\0'; ++c) {
                if (*c == '\t') {
                    arguments.emplace_back();
                } else {
                    arguments.back() += *c;
                }
            }
            std::vector<char*> argv;
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            const auto started = std::chrono::steady_clock::now();
            const pid_t child = fork();
            if (child == 0) {
                std::freopen("/dev/null", "w", stdout);
                execvp(argv[0], argv.data());
                _exit(127);
            }
            int status = 0;
            rusage usage{};
            wait4(child, &status, 0, &usage);
            const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - started;
            const bool ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
            std::fprintf(answers, "%f %f %f\n",
                         ran ? static_cast<double>(usage.ru_maxrss) / 1024 : -1.0, wall.count(),
                         seconds(usage.ru_utime) + seconds(usage.ru_stime));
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

// A download of 64 sheets' DEM10B files in one zip, 0.9 GB of XML.
std::filesystem::path dem10bZipOf64() {
    const std::filesystem::path path = inputFolder() / "FG-GML-5238-DEM10B-64.zip";
    if (std::filesystem::exists(path)) {
        return path;
    }
    const std::filesystem::path files = inputFolder() / "dem10b-64";
    std::filesystem::create_directories(files);
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const convert::Mesh sheet{convert::Mesh::Level::Second, kSheet.row - 7 + row,
                                      kSheet.column - 7 + column};
            const std::string name = "FG-GML-" + sheet.code().substr(0, 4) + "-" +
                                     sheet.code().substr(4) + "-DEM10B-20161001.xml";
            std::ofstream(files / name, std::ios::binary) << convert::syntheticDem10b(sheet);
            zip_file_add(archive, name.c_str(),
                         zip_source_file(archive, (files / name).c_str(), 0, -1), 0);
        }
    }
    zip_close(archive);
    std::filesystem::remove_all(files);
    return path;
}

// 64 downloads of one sheet's DEM10B file each, a zip apiece, in one folder.
std::filesystem::path dem10bZipsOfOne() {
    const std::filesystem::path folder = inputFolder() / "dem10b-zips";
    if (std::filesystem::exists(folder)) {
        return folder;
    }
    std::filesystem::create_directories(folder);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const convert::Mesh sheet{convert::Mesh::Level::Second, kSheet.row - 7 + row,
                                      kSheet.column - 7 + column};
            const std::string name = "FG-GML-" + sheet.code().substr(0, 4) + "-" +
                                     sheet.code().substr(4) + "-DEM10B-20161001";
            const std::string xml = convert::syntheticDem10b(sheet);
            int error = 0;
            zip_t* archive =
                zip_open((folder / (name + ".zip")).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
            zip_file_add(archive, (name + ".xml").c_str(),
                         zip_source_buffer(archive, xml.data(), xml.size(), 0), 0);
            zip_close(archive);
        }
    }
    return folder;
}

// The 64 zips converted with --jobs set to the argument: the wall time, and the cores kept busy
// (CPU time over wall time), which should grow with the jobs up to the machine's cores.
void BM_ProcessConvertZipsByJobs(benchmark::State& state) {
    const std::filesystem::path zips = dem10bZipsOfOne();
    const std::string jobs = std::to_string(state.range(0));
    double cores = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(zips.string() + ".sheets");
        const ProcessRun run = spawner().run({TOLMAR_MEMTOOL_CONVERT, "convert", zips.string(),
                                              "--out", zips.string() + ".sheets", "--jobs", jobs});
        if (run.peakMegabytes < 0) {
            state.SkipWithError("the conversion failed");
            return;
        }
        state.SetIterationTime(run.seconds);
        cores = run.cpuSeconds / run.seconds;
    }
    state.counters["cores"] = cores;
}
BENCHMARK(BM_ProcessConvertZipsByJobs)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(12)
    ->Arg(16);

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A whole process against its limit reference, the two run in turn each iteration so that the
// machine's load weighs on both alike: the ratio of their median wall times, and the peak memory
// of the work.
void reportAgainstLimit(benchmark::State& state, const std::vector<std::string>& work,
                        const std::vector<std::string>& limit) {
    std::vector<double> workSeconds;
    std::vector<double> limitSeconds;
    double peak = 0;
    for (auto _ : state) {
        const ProcessRun worked = spawner().run(work);
        const ProcessRun limited = spawner().run(limit);
        if (worked.peakMegabytes < 0 || limited.peakMegabytes < 0) {
            state.SkipWithError("a process failed");
            return;
        }
        workSeconds.push_back(worked.seconds);
        limitSeconds.push_back(limited.seconds);
        peak = std::max(peak, worked.peakMegabytes);
    }
    state.counters["work_ms"] = median(workSeconds) * 1e3;
    state.counters["limit_ms"] = median(limitSeconds) * 1e3;
    state.counters["ratio"] = median(workSeconds) / median(limitSeconds);
    state.counters["peak_MB"] = peak;
}

std::vector<std::string> converting(const std::filesystem::path& input) {
    return {TOLMAR_MEMTOOL_CONVERT, "convert", input.string(), "--out", input.string() + ".sheets"};
}

// Aim: at most 1 s on 15 cores and 256 MB, against `unzip -p` of the zip (4.5 s on one core):
// a ratio of at most 0.22.
void BM_ProcessConvertDem10bZipOf64AgainstUnzip(benchmark::State& state) {
    const std::filesystem::path zip = dem10bZipOf64();
    reportAgainstLimit(state, converting(zip), {"unzip", "-p", zip.string()});
}
BENCHMARK(BM_ProcessConvertDem10bZipOf64AgainstUnzip)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7)
    ->UseRealTime();

// Aim: at most 60 ms, against `cat` of the file (6 ms): a ratio of at most 10.
void BM_ProcessConvertDem10bFileAgainstCat(benchmark::State& state) {
    const std::filesystem::path file = dem10bFile();
    reportAgainstLimit(state, converting(file), {"cat", file.string()});
}
BENCHMARK(BM_ProcessConvertDem10bFileAgainstCat)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    spawner().start();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(inputFolder());
    return 0;
}
