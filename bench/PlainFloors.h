#pragma once

// The plainest loops that do the programs' work on the sample sheet: they read the same bytes,
// parse them, and write the same pixels and the same file bytes, in one pass where one pass does,
// with the lookup tables a plain program would make once. What the programs take beyond them is
// what their own structure costs. They handle what the sample holds (every field four digits,
// every cell within 0 to 9999 m) and refuse anything else, so a check against the programs'
// output shows when one stops doing the programs' work.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

inline constexpr int kCells = 200;
// The viewers' map picture: the 400 x 400 map and a strip for the scale bar.
inline constexpr int kMapWidth = 406;
inline constexpr int kMapHeight = 422;
// nobex's preview picture; the enlarged cells lie from (1, 1).
inline constexpr int kPreviewWidth = 249;
inline constexpr int kPreviewHeight = 241;

using Picture = std::vector<std::uint32_t>;  // 0xFFRRGGBB, row by row

// Elevations row by row in whole metres, as the viewers read them, and the extremes the load
// shows.
struct ViewerCells {
    std::array<std::int16_t, kCells * kCells> metres;
    int highest;
    int lowest;
};

// A file's bytes, read with one open into `buffer`, which is kept between calls; empty when the
// file cannot be read or does not fit.
std::string_view readWholeFile(const char* path, std::vector<char>& buffer);

// The first four digits of every field, four at a time; false for a sheet with a short row or a
// field that does not start with four digits.
bool parseViewerCells(std::string_view sheet, ViewerCells& cells);

// The map's pixel of every elevation from -1 to 9999 m at one tint interval, indexed metres + 1.
std::vector<std::uint32_t> viewerTintTable(int interval);

// Every cell as a 2 x 2 block of its colour, in the 400 x 400 corner of a map picture.
void tintMap(const ViewerCells& cells, const std::vector<std::uint32_t>& colourOfMetres,
             Picture& map);

// Reading, parsing and tinting: the load with its tint map. False as parseViewerCells.
bool loadAndTint(const char* path, const std::vector<std::uint32_t>& colourOfMetres,
                 std::vector<char>& buffer, ViewerCells& cells, Picture& map);

// The contour band of every elevation from -1 to 9999 m at one interval, indexed metres + 1;
// -1 for no data.
std::vector<std::int16_t> contourBandTable(int interval);

// The contour map: the bands, then each cell white or black by the viewers' step rule, painted
// 2 x 2, and the strip beside and below the map cleared. `bands` is working space.
void contourMap(const ViewerCells& cells, const std::vector<std::int16_t>& bandOfMetres,
                std::vector<std::int16_t>& bands, Picture& map);

// A source sheet as nobex holds it: whole metres by (row, column), 1 to 200, rounded from the
// tenths half to even, row 0 and column 0 at 0; the header record's bytes; each row record's
// first nine bytes.
struct EnlargerSource {
    std::vector<std::int32_t> metres;  // 201 x 201
    std::string header;
    std::vector<std::array<char, 9>> prefixes;  // rows 1 to 200 at 0 to 199
};

// The whole sheet; false for a sheet the parse cannot take.
bool parseEnlargerSource(std::string_view sheet, EnlargerSource& source);

// Tables made once: the preview's pixel of every enlarged elevation from -2 to 9999 m at nobex's
// interval of 3 m, indexed metres + 2; the four digits of every whole number below 10,000; and
// where each enlarged row or column lies in the block.
struct EnlargerTables {
    EnlargerTables();
    std::vector<std::uint32_t> previewColour;
    std::vector<std::array<char, 4>> digits;
    std::array<int, kCells + 1> base;    // the block cell, for k = 1 to 200
    std::array<int, kCells + 1> fifths;  // fifths of the way to the next
};

// The block under the selection window at (x, y), each enlarged cell interpolated from it at
// fifths and written at once as its preview pixel and its field of the enlarged sheet's bytes,
// header and CR LF included. False for a cell of 10,000 m or more, which nobex refuses.
bool enlarge(const EnlargerSource& source, const EnlargerTables& tables, float x, float y,
             Picture& preview, std::string& file);

}  // namespace bench
