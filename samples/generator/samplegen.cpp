// samplegen: writes the synthetic sample sheets shipped in samples/.
//
// The nine sheets form a 3 x 3 block around sheet 523877. Their elevations come from one function
// of geographic position, so the block joins without seams and a viewer can be checked against
// its neighbours. Nothing here depends on the clock or on a random device: two runs give the
// same bytes, which keeps the committed samples reproducible. Two enlarged sheets of 10 m cells,
// cut from the same terrain, go with them.

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kCells = 200;
constexpr int kRecordBytes = 1009;
constexpr int kNoData = -9999;
constexpr int kMaxNameChars = 10;

struct Sheet {
    const char* code;
    const char* name;   // UTF-8 here, CP932 in the file
    const char* years;  // survey year and two editing years
};

constexpr Sheet kSheets[] = {
    {"533806", "須走", "199619971998"},   {"533807", "駿河小山", "199619971998"},
    {"533900", "山北", "199719981998"},   {"523876", "須山", "199619971998"},
    {"523877", "御殿場", "199619971998"}, {"523970", "仙石原", "199719981998"},
    {"523866", "愛鷹", "199619971997"},   {"523867", "裾野", "199619971997"},
    {"523960", "箱根", "199719981998"},
};

// Cells without data, as real sheets have them: a strip the survey did not reach and single
// cells lost in processing. Columns and rows are 1-based and inclusive. The strip lies on the
// outer edge of the block so that the seams between sheets stay fully populated.
struct Gap {
    const char* code;
    int first_col, last_col, first_row, last_row;
};

constexpr Gap kGaps[] = {
    {"533807", 141, 163, 1, 6},   {"523876", 37, 37, 58, 58},   {"523876", 121, 122, 140, 140},
    {"523876", 180, 180, 17, 17}, {"523970", 66, 66, 151, 151},
};

bool InGap(const std::string& code, int col, int row) {
    return std::any_of(std::begin(kGaps), std::end(kGaps), [&](const Gap& g) {
        return code == g.code && col >= g.first_col && col <= g.last_col && row >= g.first_row &&
               row <= g.last_row;
    });
}

// ---- Gradient noise from a fixed-seed hash of the lattice, so it is the same on every run.
// Gradient rather than value noise: value noise flattens out at the lattice points, which shows
// up as a square grid once it is shaded.

uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// One lattice point's share of the noise at a point dx, dy away from it: a ramp whose direction
// is hashed from the lattice point.
double LatticeRamp(int x, int y, uint32_t seed, double dx, double dy) {
    const uint32_t h =
        Mix(static_cast<uint32_t>(x) * 0x9e3779b1U ^ Mix(static_cast<uint32_t>(y) + seed));
    const double angle = h / 4294967296.0 * 2.0 * std::numbers::pi;
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

// Roughly within [-1, 1].
double GradientNoise(double x, double y, uint32_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double dx = x - fx;
    const double dy = y - fy;
    const double u = Fade(dx);
    const double v = Fade(dy);
    const double south =
        LatticeRamp(ix, iy, seed, dx, dy) * (1 - u) + LatticeRamp(ix + 1, iy, seed, dx - 1, dy) * u;
    const double north = LatticeRamp(ix, iy + 1, seed, dx, dy - 1) * (1 - u) +
                         LatticeRamp(ix + 1, iy + 1, seed, dx - 1, dy - 1) * u;
    return std::numbers::sqrt2 * (south * (1 - v) + north * v);
}

// Sum of octaves, scaled back into roughly [-1, 1]. Each octave is turned by about 37 degrees
// so that the lattices of successive octaves do not line up.
double Fbm(double x, double y, int octaves, uint32_t seed) {
    double sum = 0.0;
    double norm = 0.0;
    double amplitude = 1.0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * GradientNoise(x, y, seed + static_cast<uint32_t>(i) * 101U);
        norm += amplitude;
        amplitude *= 0.5;
        const double turned_x = 2.0 * (0.8 * x - 0.6 * y);
        y = 2.0 * (0.6 * x + 0.8 * y);
        x = turned_x;
    }
    return sum / norm;
}

// ---- Terrain, on a local plane in kilometres east and north of the block's south-west corner.
// Over 30 km a flat plane is close enough; only continuity and plausibility matter here.

constexpr double kOriginLat = 35.0 + 10.0 / 60.0;
constexpr double kOriginLon = 138.0 + 45.0 / 60.0;
constexpr double kKmPerDegLat = 110.9;
constexpr double kKmPerDegLon = 90.9;  // at 35.3 degrees north

struct Point {
    double x, y;
};

double Square(double v) {
    return v * v;
}

// Distance from p to the segment ab, and where along it the nearest point lies (0 at a, 1 at b).
double SegmentDistance(Point p, Point a, Point b, double* along = nullptr) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    if (along) {
        *along = t;
    }
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A river valley: depth is the fraction of the height removed on the river line itself.
struct Valley {
    std::vector<Point> path;
    double width_km;
    double depth;
};

// Four drainage systems: two running south from the ridge to the sea on either side of the cone,
// two running north off the block. Each tributary ends on its trunk so the network branches.
const std::vector<Valley>& Valleys() {
    static const std::vector<Valley> valleys = {
        {{{23.5, 18.3}, {24.5, 15.5}, {26.5, 12.0}, {28.5, 8.5}, {30.0, 6.0}, {31.0, 4.0}},
         0.9,
         0.55},
        {{{18.5, 18.2}, {21.5, 16.8}, {24.5, 15.5}}, 0.6, 0.45},
        {{{28.5, 17.8}, {27.3, 14.8}, {26.1, 12.8}}, 0.6, 0.45},
        {{{32.5, 16.5}, {30.5, 13.0}, {27.6, 10.0}}, 0.5, 0.40},
        {{{7.0, 19.8}, {6.2, 17.0}, {6.8, 12.0}, {7.5, 7.0}, {8.0, 2.0}, {8.2, 0.0}}, 0.9, 0.55},
        {{{1.5, 20.5}, {3.5, 18.0}, {6.2, 17.0}}, 0.6, 0.45},
        {{{10.5, 20.0}, {8.0, 16.5}, {6.5, 14.5}}, 0.6, 0.45},
        {{{2.0, 13.0}, {4.5, 10.5}, {7.2, 9.0}}, 0.5, 0.40},
        {{{14.0, 22.5}, {13.5, 25.0}, {12.5, 28.5}}, 0.8, 0.50},
        {{{9.0, 23.0}, {11.5, 24.5}, {13.5, 25.0}}, 0.6, 0.45},
        {{{19.5, 22.0}, {16.5, 24.5}, {13.2, 26.0}}, 0.6, 0.45},
        {{{27.0, 21.0}, {28.0, 24.5}, {29.5, 28.5}}, 0.8, 0.50},
        {{{32.5, 20.5}, {30.5, 22.5}, {28.6, 26.1}}, 0.6, 0.45},
    };
    return valleys;
}

constexpr double kValleyFloorKm = 0.25;

// The largest fraction any valley removes at p. Taking the maximum rather than the sum keeps
// junctions from being cut twice as deep.
double ValleyCut(Point p) {
    // Warping the whole plane at once makes the rivers meander while tributaries stay joined.
    const Point q{p.x + 0.8 * Fbm(p.x * 0.3, p.y * 0.3, 3, 41),
                  p.y + 0.8 * Fbm(p.x * 0.3, p.y * 0.3, 3, 43)};
    double cut = 0.0;
    for (const Valley& valley : Valleys()) {
        for (size_t i = 0; i + 1 < valley.path.size(); ++i) {
            // A floor some 250 m wide, rather than the crease a bare distance would cut.
            const double d = SegmentDistance(q, valley.path[i], valley.path[i + 1]);
            const double from_floor = std::hypot(d, kValleyFloorKm) - kValleyFloorKm;
            cut = std::max(cut, valley.depth * std::exp(-from_floor / valley.width_km));
        }
    }
    return cut;
}

// A stratovolcano with a summit crater and shallow radial gullies.
double Cone(Point p) {
    constexpr Point kCentre{15.5, 12.8};
    constexpr double kRadius = 6.0;
    constexpr double kHeight = 1350.0;
    constexpr double kCraterRadius = 0.45;
    constexpr double kCraterDepth = 120.0;

    const double r = std::hypot(p.x - kCentre.x, p.y - kCentre.y);
    if (r >= kRadius) {
        return 0.0;
    }
    // The power above 1 gives the concave flanks of a real cone and lets it meet the plain
    // smoothly.
    auto profile = [&](double radius) { return kHeight * std::pow(1.0 - radius / kRadius, 1.8); };
    double h = profile(r);
    if (r < kCraterRadius) {
        h = profile(kCraterRadius) - kCraterDepth * (1.0 - Square(r / kCraterRadius));
    }
    // The gullies fade out towards the centre, where the angle has no meaning.
    const double angle = std::atan2(p.y - kCentre.y, p.x - kCentre.x);
    const double gully = std::min(1.0, r / 1.5) * (0.5 + 0.5 * std::sin(11.0 * angle + 0.8 * r));
    return h * (1.0 - 0.07 * gully);
}

// The main ridge, running west-south-west to east-north-east across the northern half.
double Ridge(Point p) {
    constexpr Point kWestEnd{-2.0, 22.5};
    constexpr Point kEastEnd{36.0, 18.5};
    double t = 0.0;
    const double d = SegmentDistance(p, kWestEnd, kEastEnd, &t);
    const double crest =
        900.0 + 600.0 * std::exp(-Square((t - 0.55) / 0.22)) + 120.0 * Fbm(t * 7.0, 0.3, 3, 21);
    const double width = 3.0 + 0.8 * Fbm(p.x * 0.15, p.y * 0.15, 2, 23);
    const double spurs = Square(1.0 - std::abs(Fbm(p.x * 0.35, p.y * 0.35, 4, 27)));
    return crest * std::exp(-Square(d / width)) + 220.0 * spurs * std::exp(-Square(d / 6.0));
}

double TerrainMetres(double lat_deg, double lon_deg) {
    const Point p{(lon_deg - kOriginLon) * kKmPerDegLon, (lat_deg - kOriginLat) * kKmPerDegLat};

    // Distance inland, roughly: the coast runs from the south-west corner to the east edge,
    // with bays and headlands. Everything seaward of it is sea at exactly 0 m.
    const double inland = p.y - (-3.5 + 0.3 * p.x) + 2.2 * Fbm(p.x * 0.3, p.y * 0.3, 4, 11);
    if (inland <= 0.0) {
        return 0.0;
    }
    // Relief fades out over the last few kilometres so the land meets the sea at 0 m.
    const double s = std::min(inland / 3.0, 1.0);
    const double shore = s * s * (3.0 - 2.0 * s);

    double h = 260.0 * (1.0 - std::exp(-inland / 12.0));  // lowland rising gently from the sea
    h += 40.0 * (0.5 + 0.5 * Fbm(p.x * 0.22, p.y * 0.22, 4, 51)) * shore;  // low hills
    h += (Ridge(p) + Cone(p)) * shore;
    h += (6.0 + 0.06 * h) * Fbm(p.x * 0.8, p.y * 0.8, 5, 31) * shore;
    h *= 1.0 - ValleyCut(p);
    return std::max(h, 0.0);
}

// ---- Sheet geometry, in whole seconds of arc so that 7'30" stays exact. ----

struct Corners {
    int south, west, north, east;
};

Corners SheetCorners(const std::string& code) {
    auto digit = [&](size_t i) { return code[i] - '0'; };
    const int lat_square = digit(0) * 10 + digit(1);       // first-level squares are 40' high
    const int lon_square = digit(2) * 10 + digit(3);       // and 1 degree wide
    const int south = lat_square * 2400 + digit(4) * 300;  // a sheet is 5' high
    const int west = (100 + lon_square) * 3600 + digit(5) * 450;  // and 7'30" wide
    return {south, west, south + 300, west + 450};
}

// DDDMMSS; latitudes below 100 degrees thus get the leading zero the header wants.
std::string Dms(int seconds) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d%02d%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return buf;
}

std::string ToCp932(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("iconv cannot convert UTF-8 to CP932");
    }
    std::string in = utf8;
    std::string out(in.size() * 2, '\0');
    char* in_ptr = in.data();
    char* out_ptr = out.data();
    size_t in_left = in.size();
    size_t out_left = out.size();
    const size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(cd);
    if (result == static_cast<size_t>(-1)) {
        throw std::runtime_error("place name not representable in CP932: " + utf8);
    }
    out.resize(out.size() - out_left);
    return out;
}

size_t Utf8Chars(const std::string& s) {
    return std::count_if(s.begin(), s.end(), [](char ch) { return (ch & 0xC0) != 0x80; });
}

std::string HeaderRecord(const Sheet& sheet) {
    const Corners c = SheetCorners(sheet.code);
    std::string record = std::string(sheet.code) + "00000" + sheet.years + "200" + "200" +
                         Dms(c.south) + Dms(c.west) + Dms(c.north) + Dms(c.east) + " ";
    if (Utf8Chars(sheet.name) > kMaxNameChars) {
        throw std::runtime_error(std::string("place name too long: ") + sheet.name);
    }
    record += ToCp932(sheet.name);
    record.resize(kRecordBytes, ' ');  // a kanji is two bytes here, so pad by bytes
    return record;
}

std::string RowRecord(const Sheet& sheet, int row) {
    const Corners c = SheetCorners(sheet.code);
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03d", row);
    std::string record = std::string(sheet.code) + buf;
    const double lat_deg = (c.north - (row - 0.5) * 300.0 / kCells) / 3600.0;
    for (int col = 1; col <= kCells; ++col) {
        const double lon_deg = (c.west + (col - 0.5) * 450.0 / kCells) / 3600.0;
        if (InGap(sheet.code, col, row)) {
            record += std::to_string(kNoData);
            continue;
        }
        const long tenths = std::lround(TerrainMetres(lat_deg, lon_deg) * 10.0);
        std::snprintf(buf, sizeof buf, "%05ld", tenths);
        record += buf;
    }
    if (record.size() != static_cast<size_t>(kRecordBytes)) {
        throw std::logic_error("row record has the wrong length");
    }
    return record;
}

void WriteRecords(const std::filesystem::path& file, const std::vector<std::string>& records) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& record : records) {
        out << record << "\r\n";
    }
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

void WriteSheet(const std::filesystem::path& out_dir, const Sheet& sheet) {
    const std::string code = sheet.code;
    std::vector<std::string> records = {HeaderRecord(sheet)};
    for (int row = 1; row <= kCells; ++row) {  // north to south
        records.push_back(RowRecord(sheet, row));
    }
    WriteRecords(out_dir / code.substr(0, 4) / (code + ".mem"), records);
}

// ---- An enlarged sheet for the viewer of 10 m cells: a 40 x 40-cell window of one sheet at five
// times the resolution, laid out as the enlarger lays out its output. Record 0 is the source
// sheet's, so the corners are those of the whole source sheet; each row keeps the first nine
// characters of the source's row of the same number. The elevations are the same terrain
// function at the centres of the 10 m cells, in whole metres as the enlarger writes them.

struct Enlargement {
    const char* file;  // under enlarged/
    const char* source_code;
    int first_col, first_row;  // the window's north-west cell in the source sheet
};

constexpr Enlargement kEnlargements[] = {
    // The summit crater of the cone, with its rim and the heads of its gullies: all of it above
    // the white threshold of tolmar2's first view, so it shows only at higher intervals.
    {"523877_crater.mem", "523877", 54, 104},
    // A slope from about 390 m to 970 m, a quarter of it above the first view's white threshold
    // of 766 m: the first view shows terrain, and each higher interval shows more of it.
    {"523877_slope.mem", "523877", 101, 85},
};
constexpr int kWindowCells = 40;
constexpr int kFactor = kCells / kWindowCells;

const Sheet& SheetOf(const std::string& code) {
    for (const Sheet& sheet : kSheets) {
        if (code == sheet.code) {
            return sheet;
        }
    }
    throw std::logic_error("no sample sheet " + code);
}

std::string EnlargedRowRecord(const Sheet& source, const Enlargement& window, int row) {
    const Corners c = SheetCorners(source.code);
    std::string record = RowRecord(source, row).substr(0, 9);
    const double source_row = window.first_row - 1 + (row - 0.5) / kFactor;
    const double lat_deg = (c.north - source_row * 300.0 / kCells) / 3600.0;
    for (int col = 1; col <= kCells; ++col) {
        const double source_col = window.first_col - 1 + (col - 0.5) / kFactor;
        const double lon_deg = (c.west + source_col * 450.0 / kCells) / 3600.0;
        // A 10 m cell has no data where the 50 m cell it lies in has none.
        if (InGap(source.code, window.first_col + (col - 1) / kFactor,
                  window.first_row + (row - 1) / kFactor)) {
            record += std::to_string(kNoData);
            continue;
        }
        char buf[8];
        std::snprintf(buf, sizeof buf, "%05ld", std::lround(TerrainMetres(lat_deg, lon_deg)) * 10);
        record += buf;
    }
    if (record.size() != static_cast<size_t>(kRecordBytes)) {
        throw std::logic_error("enlarged row record has the wrong length");
    }
    return record;
}

void WriteEnlargedSheet(const std::filesystem::path& out_dir, const Enlargement& window) {
    const Sheet& source = SheetOf(window.source_code);
    std::vector<std::string> records = {HeaderRecord(source)};
    for (int row = 1; row <= kCells; ++row) {
        records.push_back(EnlargedRowRecord(source, window, row));
    }
    WriteRecords(out_dir / "enlarged" / window.file, records);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: samplegen OUTDIR\n";
        return 2;
    }
    try {
        for (const Sheet& sheet : kSheets) {
            WriteSheet(argv[1], sheet);
        }
        for (const Enlargement& window : kEnlargements) {
            WriteEnlargedSheet(argv[1], window);
        }
    } catch (const std::exception& e) {
        std::cerr << "samplegen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
