// The earlier limits of the programs' work, kept so that bench/ratios.sh can still give the
// ratios earlier runs gave beside those to the plain floors (PlainFloors.h). They do less than the
// programs in places (no extremes, no preview) and more in others (a division per digit), so
// they are no floor; the floors are.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "sheet/NumberRules.h"
#include "sheet/TintRamp.h"

namespace {

const char* const kSheet = TOLMAR_SAMPLES "/5238/523877.mem";

constexpr int kCells = 200;
constexpr int kPixels = 2 * kCells;
constexpr int kTintInterval = 2;  // the tint map a load draws

using Picture = std::vector<std::uint32_t>;  // 400 x 400, row by row
using Elevations = std::array<std::int16_t, kCells * kCells>;

std::string readFile(const char* path) {
    std::string bytes;
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        return bytes;
    }
    char buffer[64 * 1024];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.append(buffer, got);
    }
    std::fclose(file);
    return bytes;
}

// The first four characters of each five-character field after the nine of the row's code,
// 0 where they are not four digits; the header line is skipped.
void parseFields(const std::string& bytes, Elevations& cells) {
    std::size_t line = bytes.find('\n') + 1;
    for (int row = 0; row < kCells && line < bytes.size(); ++row) {
        const char* field = bytes.data() + line + 9;
        for (int column = 0; column < kCells; ++column, field += 5) {
            int metres = (field[0] - '0') * 1000 + (field[1] - '0') * 100 + (field[2] - '0') * 10 +
                         (field[3] - '0');
            cells[static_cast<std::size_t>(row * kCells + column)] =
                static_cast<std::int16_t>(metres >= 0 && metres <= 9999 ? metres : -1);
        }
        line = bytes.find('\n', line) + 1;
    }
}

// Colour of every elevation from -1 to 9999 m at one interval, made before the timing.
std::vector<std::uint32_t> tintTable(int interval) {
    std::vector<std::uint32_t> table(10001);
    for (int metres = -1; metres <= 9999; ++metres) {
        sheet::TintColour colour =
            metres < 0 ? sheet::kNoDataTint
                       : sheet::tintColour(sheet::roundHalfEven<int>(metres / double(interval)));
        table[static_cast<std::size_t>(metres + 1)] =
            0xFF000000u |
            static_cast<std::uint32_t>(colour.red << 16 | colour.green << 8 | colour.blue);
    }
    return table;
}

void tintInto(const Elevations& cells, const std::vector<std::uint32_t>& table, Picture& picture) {
    for (int row = 0; row < kCells; ++row) {
        std::uint32_t* top = picture.data() + static_cast<std::size_t>(2 * row * kPixels);
        std::uint32_t* bottom = top + kPixels;
        for (int column = 0; column < kCells; ++column) {
            std::uint32_t colour = table[static_cast<std::size_t>(
                cells[static_cast<std::size_t>(row * kCells + column)] + 1)];
            top[2 * column] = top[2 * column + 1] = colour;
            bottom[2 * column] = bottom[2 * column + 1] = colour;
        }
    }
}

// Reading the sample sheet, its 40,000 fields and a tinted 400 x 400 picture of them: the
// reference of a load with its tint map.
void BM_LimitLoadAndTint(benchmark::State& state) {
    const auto table = tintTable(kTintInterval);
    Elevations cells{};
    Picture picture(kPixels * kPixels);
    for (auto _ : state) {
        const std::string bytes = readFile(kSheet);
        parseFields(bytes, cells);
        tintInto(cells, table, picture);
        benchmark::DoNotOptimize(picture.data());
    }
}
BENCHMARK(BM_LimitLoadAndTint)->Unit(benchmark::kMicrosecond);

// The 40,000 cells of the sample sheet tinted into 400 x 400 pixels: the reference of the other
// whole-map drawings.
void BM_LimitTintOfCells(benchmark::State& state) {
    const auto table = tintTable(kTintInterval);
    Elevations cells{};
    parseFields(readFile(kSheet), cells);
    Picture picture(kPixels * kPixels);
    for (auto _ : state) {
        tintInto(cells, table, picture);
        benchmark::DoNotOptimize(picture.data());
    }
}
BENCHMARK(BM_LimitTintOfCells)->Unit(benchmark::kMicrosecond);

// 41 x 41 source cells interpolated at fifths into 200 x 200 and written as 200 rows of
// five-character fields: the reference of an enlargement with its records.
void BM_LimitBilinearAndFields(benchmark::State& state) {
    Elevations cells{};
    parseFields(readFile(kSheet), cells);
    std::array<std::int32_t, 41 * 41> block{};
    for (int r = 0; r < 41; ++r) {
        for (int c = 0; c < 41; ++c) {
            block[static_cast<std::size_t>(r * 41 + c)] =
                cells[static_cast<std::size_t>((60 + r) * kCells + 80 + c)];
        }
    }
    // Enlarged row or column k + 1 lies in block cell base[k], fifths[k] fifths of the way on.
    std::array<int, kCells> base{};
    std::array<int, kCells> fifths{};
    for (int k = 0; k < kCells; ++k) {
        base[static_cast<std::size_t>(k)] = (k + 1) / 5 < 40 ? (k + 1) / 5 : 39;
        fifths[static_cast<std::size_t>(k)] = k + 1 - 5 * base[static_cast<std::size_t>(k)];
    }
    std::vector<std::int32_t> enlarged(kCells * kCells);
    std::vector<std::string> rows(kCells, std::string(9 + 5 * kCells, ' '));
    for (auto _ : state) {
        for (std::size_t i = 0; i < kCells; ++i) {
            const int fr = fifths[i];
            const std::int32_t* north = block.data() + base[i] * 41;
            for (std::size_t j = 0; j < kCells; ++j) {
                const int fc = fifths[j];
                const std::int32_t* at = north + base[j];
                const int sum = (5 - fr) * ((5 - fc) * at[0] + fc * at[1]) +
                                fr * ((5 - fc) * at[41] + fc * at[42]);
                enlarged[i * kCells + j] = (2 * sum + 25) / 50;
            }
        }
        for (int i = 0; i < kCells; ++i) {
            char* out = rows[static_cast<std::size_t>(i)].data() + 9;
            for (int j = 0; j < kCells; ++j, out += 5) {
                const std::int32_t cell = enlarged[static_cast<std::size_t>(i * kCells + j)];
                const auto metres = static_cast<std::uint32_t>(cell < 0 ? 0 : cell);
                out[0] = static_cast<char>('0' + metres / 1000 % 10);
                out[1] = static_cast<char>('0' + metres / 100 % 10);
                out[2] = static_cast<char>('0' + metres / 10 % 10);
                out[3] = static_cast<char>('0' + metres % 10);
                out[4] = '0';
            }
        }
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_LimitBilinearAndFields)->Unit(benchmark::kMicrosecond);

}  // namespace
