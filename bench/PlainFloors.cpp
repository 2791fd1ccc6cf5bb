/*
 * Reads a sheet into memory, turns its fixed-width fields into metres, and makes from them a tint
 * map, a contour map or an enlarged sheet with its preview. readWholeFile gives a view into the
 * caller's buffer, one of the two parsers fills the cells from it, and the drawing functions write
 * into storage the caller passes in and can use again. Colours, bands and digits come from tables
 * to be built beforehand. Those tables are indexed by metres plus an offset, so the range a parser
 * accepts and the range a table covers have to agree.
 */
#include "bench/PlainFloors.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "sheet/NumberRules.h"
#include "sheet/TintRamp.h"

namespace bench {

namespace {

constexpr std::size_t kPrefix = 9;
// 9 + 5 * 200 = 1009 bytes, the least a row may have without its line end.
constexpr std::size_t kRowBytes = kPrefix + 5 * kCells;
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kFace = kOpaque | 0xF0F0F0u;
constexpr std::uint32_t kBlack = kOpaque;
constexpr std::uint32_t kWhite = kOpaque | 0xFFFFFFu;

// Each channel has to be within 0 to 255, or it spills into the next one: 255, 128, 0 gives
// 0xFFFF8000.
std::uint32_t pixelOf(const sheet::TintColour& colour) {
    return kOpaque | static_cast<std::uint32_t>(colour.red << 16 | colour.green << 8 | colour.blue);
}

// The line from `at`, without its line end, and where the next one starts.
std::string_view lineAt(std::string_view bytes, std::size_t& at) {
    // At the end of the bytes this gives an empty line and leaves `at` there, so a sheet with too
    // few rows fails the callers' length test.
    const std::size_t start = at;
    std::size_t end = bytes.find('\n', start);
    at = end == std::string_view::npos ? bytes.size() : end + 1;
    end = end == std::string_view::npos ? bytes.size() : end;
    if (end > start && bytes[end - 1] == '\r') {
        --end;
    }
    return bytes.substr(start, end - start);
}

}  // namespace

// The view points into buffer and holds only until the next read into it. A file that cannot be
// opened gives an empty view.
std::string_view readWholeFile(const char* path, std::vector<char>& buffer) {
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return {};
    }
    std::size_t filled = 0;
    ssize_t got;
    // One read may return fewer bytes than asked for, hence the loop.
    while (filled < buffer.size() &&
           (got = ::read(file, buffer.data() + filled, buffer.size() - filled)) > 0) {
        filled += static_cast<std::size_t>(got);
    }
    ::close(file);
    // A full buffer cannot be told from a longer file, so it counts as a failure: 262,144 bytes of
    // buffer take a file of at most 262,143.
    return filled < buffer.size() ? std::string_view(buffer.data(), filled) : std::string_view();
}

// False for a short row or a non-digit among a field's first four characters. The cells may then
// be partly overwritten with values outside the tables' range, so they must not be drawn. The
// fifth character is not read: 12346 gives 1234 here, where parseEnlargerSource rounds to 1235.
bool parseViewerCells(std::string_view sheet, ViewerCells& cells) {
    std::size_t at = 0;
    lineAt(sheet, at);  // the header
    int highest = 0;
    // The starting value is also a ceiling: the lowest reported is never above 4000.
    int lowest = 4000;
    for (int row = 0; row < kCells; ++row) {
        const std::string_view line = lineAt(sheet, at);
        if (line.size() < kRowBytes) {
            return false;
        }
        const char* field = line.data() + kPrefix;
        std::int16_t* out = cells.metres.data() + row * kCells;
        std::uint32_t notDigits = 0;
        int rowHighest = 0;
        int rowLowest = 9999;
        for (int column = 0; column < kCells; ++column, field += 5) {
            // The four digits in one word, the first in its lowest byte; a byte that is not a
            // digit sets its top bit in one of the two tests.
            std::uint32_t word;
            // Fields lie at any alignment, so the bytes are copied. The arithmetic below needs a
            // little-endian machine.
            std::memcpy(&word, field, sizeof word);
            word -= 0x30303030u;
            // 0x76 is 118: a digit reaches at most 127, while 10 makes 128 and sets the top bit.
            // Characters below '0' wrap round and set it in the subtraction. The flags are
            // gathered and tested once a row, which keeps branches out of this loop.
            notDigits |= (word | (word + 0x76767676u)) & 0x80808080u;
            // For 1234 the bytes are 1, 2, 3, 4. This step leaves the pairs 12 and 34, and the
            // next makes 12 * 100 + 34 = 1234.
            word = (word * 10 + (word >> 8)) & 0x00FF00FFu;
            word = (word * 100 + (word >> 16)) & 0xFFFFu;
            const int metres = static_cast<int>(word);
            out[column] = static_cast<std::int16_t>(metres);
            rowHighest = std::max(rowHighest, metres);
            rowLowest = std::min(rowLowest, metres);
        }
        if (notDigits != 0) {
            return false;
        }
        highest = std::max(highest, rowHighest);
        lowest = rowLowest < 1 ? 0 : std::min(lowest, rowLowest);
    }
    cells.highest = highest;
    cells.lowest = lowest;
    return true;
}

// Entry metres + 1 holds the colour, so -1 is at 0 and 9999 at 10000. At interval 2, 1234 m is at
// 1235 with the colour of step 617.
std::vector<std::uint32_t> viewerTintTable(int interval) {
    std::vector<std::uint32_t> table;
    for (int metres = -1; metres <= 9999; ++metres) {
        table.push_back(pixelOf(
            metres < 0 ? sheet::kNoDataTint
                       : sheet::tintColour(sheet::roundHalfEven<int>(metres / double(interval)))));
    }
    return table;
}

// A cell becomes 2 x 2 pixels. Pixels to the right of the cells and below them keep what they
// held.
void tintMap(const ViewerCells& cells, const std::vector<std::uint32_t>& colourOfMetres,
             Picture& map) {
    for (int row = 0; row < kCells; ++row) {
        const std::int16_t* metres = cells.metres.data() + row * kCells;
        std::uint32_t* top = map.data() + 2 * row * kMapWidth;
        for (int column = 0; column < kCells; ++column) {
            const std::uint32_t colour =
                colourOfMetres[static_cast<std::size_t>(metres[column] + 1)];
            top[2 * column] = top[2 * column + 1] = colour;
        }
        std::copy_n(top, 2 * kCells, top + kMapWidth);
    }
}

bool loadAndTint(const char* path, const std::vector<std::uint32_t>& colourOfMetres,
                 std::vector<char>& buffer, ViewerCells& cells, Picture& map) {
    if (!parseViewerCells(readWholeFile(path, buffer), cells)) {
        return false;
    }
    tintMap(cells, colourOfMetres, map);
    return true;
}

// Integer division gives 0 to 19 m band 0 and 1234 m band 61 at interval 20. Missing data needs
// its own case, since -1 / 20 is 0 and would join band 0. The interval must not be 0.
std::vector<std::int16_t> contourBandTable(int interval) {
    std::vector<std::int16_t> table;
    for (int metres = -1; metres <= 9999; ++metres) {
        table.push_back(static_cast<std::int16_t>(metres < 0 ? -1 : metres / interval));
    }
    return table;
}

// `bands` is scratch space, refilled on each call; passing the same vector again avoids a new
// allocation.
void contourMap(const ViewerCells& cells, const std::vector<std::int16_t>& bandOfMetres,
                std::vector<std::int16_t>& bands, Picture& map) {
    // The bands with a border of a band no cell is above, so that the edges need no test.
    constexpr int kWidth = kCells + 2;
    bands.assign(static_cast<std::size_t>(kWidth * kWidth), INT16_MAX);
    for (int row = 0; row < kCells; ++row) {
        for (int column = 0; column < kCells; ++column) {
            bands[static_cast<std::size_t>((row + 1) * kWidth + column + 1)] =
                bandOfMetres[static_cast<std::size_t>(cells.metres[row * kCells + column] + 1)];
        }
    }
    // A cell is marked when it is above a neighbour: north or south from the second column on,
    // west or east from the second row on.
    for (int row = 0; row < kCells; ++row) {
        // Points at the row's first real cell, so here[-1] and here[kCells] are the border.
        const std::int16_t* here = bands.data() + (row + 1) * kWidth + 1;
        const int westEast = row >= 1;
        std::uint32_t* top = map.data() + 2 * row * kMapWidth;
        for (int column = 0; column < kCells; ++column) {
            const int h = here[column];
            const int northSouth = column >= 1;
            // Only the higher side of a step is marked: of neighbours in bands 61 and 60, the 61
            // turns black. The tests are joined with & and | on 0 or 1 to avoid branches. The very
            // first cell has both directions off and stays white.
            const int marked =
                (northSouth & ((h > here[column - kWidth]) | (h > here[column + kWidth]))) |
                (westEast & ((h > here[column - 1]) | (h > here[column + 1])));
            top[2 * column] = top[2 * column + 1] = marked ? kBlack : kWhite;
        }
        // Filled before the copy, so the second pixel row gets its margin too.
        std::fill(top + 2 * kCells, top + kMapWidth, kFace);
        std::copy_n(top, kMapWidth, top + kMapWidth);
    }
    std::fill(map.begin() + 2 * kCells * kMapWidth, map.end(), kFace);
}

bool parseEnlargerSource(std::string_view sheet, EnlargerSource& source) {
    std::size_t at = 0;
    source.header = lineAt(sheet, at);
    // Row 0 and column 0 stay zero: the sheet's cells count from 1, but a window at the edge can
    // reach index 0.
    source.metres.assign(static_cast<std::size_t>((kCells + 1) * (kCells + 1)), 0);
    source.prefixes.resize(kCells);
    for (int row = 1; row <= kCells; ++row) {
        const std::string_view line = lineAt(sheet, at);
        if (line.size() < kRowBytes) {
            return false;
        }
        std::copy_n(line.data(), kPrefix,
                    source.prefixes[static_cast<std::size_t>(row - 1)].data());
        for (int column = 1; column <= kCells; ++column) {
            int tenths = 0;
            for (char c : line.substr(kPrefix + 5 * static_cast<std::size_t>(column - 1), 5)) {
                if (c < '0' || c > '9') {
                    return false;
                }
                tenths = 10 * tenths + (c - '0');
            }
            // All five characters count here, as tenths of a metre, so 99999 becomes 10000, one
            // more than the tables hold; enlarge checks for that.
            source.metres[static_cast<std::size_t>(row * (kCells + 1) + column)] =
                sheet::roundHalfEven<int>(tenths / 10.0);
        }
    }
    return true;
}

EnlargerTables::EnlargerTables() {
    const sheet::TintRampColours& ramp = sheet::tintRamp();
    for (int metres = -2; metres <= 9999; ++metres) {
        // Starts at -2, the value enlarge gives missing data, so the index is metres + 2.
        previewColour.push_back(
            pixelOf(sheet::tintColour(ramp, sheet::roundHalfEven<int>(metres / 3.0))));
    }
    for (int n = 0; n < 10000; ++n) {
        digits.push_back({static_cast<char>('0' + n / 1000), static_cast<char>('0' + n / 100 % 10),
                          static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)});
    }
    for (int k = 1; k <= kCells; ++k) {
        // k = 7 gives base 1 and 2 fifths. The cap makes k = 200 base 39 with 5 fifths instead of
        // base 40, so the neighbour at base + 1 stays inside the 41-cell block.
        base[static_cast<std::size_t>(k)] = std::min(k / 5, 39);
        fifths[static_cast<std::size_t>(k)] = k - 5 * base[static_cast<std::size_t>(k)];
    }
}

bool enlarge(const EnlargerSource& source, const EnlargerTables& tables, float x, float y,
             Picture& preview, std::string& file) {
    constexpr int kBlock = 41;
    // At most 159 + 40 = 199, so the block stays within the source.
    x = std::clamp(x, 0.0f, 159.0f);
    y = std::clamp(y, 0.0f, 159.0f);
    std::array<int, kBlock> sourceRow;
    std::array<int, kBlock> sourceColumn;
    for (int k = 0; k < kBlock; ++k) {
        // Each sum is rounded by itself, half to even: from 80.5 the columns run 80, 82, 82, 84,
        // not 80, 81, 82, 83.
        sourceRow[static_cast<std::size_t>(k)] = sheet::roundHalfEven<int>(y + k);
        sourceColumn[static_cast<std::size_t>(k)] = sheet::roundHalfEven<int>(x + k);
    }
    // Missing data enters the blend as -2 m.
    std::array<std::int32_t, kBlock * kBlock> block;
    for (int a = 0; a < kBlock; ++a) {
        for (int b = 0; b < kBlock; ++b) {
            const std::int32_t cell = source.metres[static_cast<std::size_t>(
                sourceRow[static_cast<std::size_t>(a)] * (kCells + 1) +
                sourceColumn[static_cast<std::size_t>(b)])];
            block[static_cast<std::size_t>(a * kBlock + b)] = cell < 0 ? -2 : cell;
        }
    }

    // The exact final size, since everything below is written through a bare pointer. Lines end in
    // CR LF whatever the source used.
    file.resize(source.header.size() + 2 + kCells * (kRowBytes + 2));
    char* out = std::copy(source.header.begin(), source.header.end(), file.data());
    *out++ = '\r';
    *out++ = '\n';
    for (int i = 1; i <= kCells; ++i) {
        out = std::copy_n(source.prefixes[static_cast<std::size_t>(i - 1)].data(), kPrefix, out);
        const int rowFifths = tables.fifths[static_cast<std::size_t>(i)];
        const std::int32_t* north =
            block.data() + tables.base[static_cast<std::size_t>(i)] * kBlock;
        std::uint32_t* pixels = preview.data() + i * kPreviewWidth + 1;
        for (int j = 1; j <= kCells; ++j, out += 5) {
            const int east = tables.fifths[static_cast<std::size_t>(j)];
            const std::int32_t* at = north + tables.base[static_cast<std::size_t>(j)];
            // The four weights add up to 25, so this is 25 times the blended height.
            const std::int32_t twentyFiveTimes =
                (5 - rowFifths) * ((5 - east) * at[0] + east * at[1]) +
                rowFifths * ((5 - east) * at[kBlock] + east * at[kBlock + 1]);
            const std::int32_t numerator = 2 * twentyFiveTimes + 25;
            // Rounds to the nearest metre. Division truncates towards zero, so a negative
            // remainder takes one more off: four cells of -2 give -50, then -75, and -75 / 50 = -1
            // becomes -2.
            const std::int32_t metres = numerator / 50 - (numerator % 50 < 0);
            // Stops before either table is read past its end; preview and file are then only
            // partly written.
            if (metres > 9999) {
                return false;
            }
            pixels[j - 1] = tables.previewColour[static_cast<std::size_t>(metres + 2)];
            // Any blend below zero is written as missing data, with all five characters; other
            // cells get four digits and a zero for the tenths.
            if (metres < 0) {
                std::memcpy(out, "-9999", 5);
            } else {
                std::memcpy(out, tables.digits[static_cast<std::size_t>(metres)].data(), 4);
                out[4] = '0';
            }
        }
        *out++ = '\r';
        *out++ = '\n';
    }
    return true;
}

}  // namespace bench
