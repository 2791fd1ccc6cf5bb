/*
 * Reads one sheet into a SheetInfo and renders that record as text or as JSON. Both forms take the
 * corners, kept in whole seconds of arc, and the datum with its source from the same fields, so
 * they differ in form and not in what was read. The numbering and wording of short records are
 * shared by the text form and the warning, which therefore name the same lines. The two warnings
 * need no SheetInfo and can be given by themselves.
 */
#include "memtool/SheetInfo.h"

#include <cstdio>

#include "geo/DatumSidecar.h"

#include "sheet/Cp932.h"
#include "sheet/EnlargedName.h"
#include "sheet/SheetRecords.h"
#include "sheet/ViewerSheet.h"

namespace memtool {

namespace {

// The sign is taken off first, since the remainder of a negative number is negative in C++, and
// comes back as the letter: -130530 gives 36°15′30″ with the negative letter. Zero takes the
// positive one.
std::string dms(int seconds, char positive, char negative) {
    char text[32];
    int magnitude = seconds < 0 ? -seconds : seconds;
    std::snprintf(text, sizeof text, "%d°%02d′%02d″%c", magnitude / 3600, magnitude / 60 % 60,
                  magnitude % 60, seconds < 0 ? negative : positive);
    return text;
}

// Divided by 3600.0, not 3600, to keep the fraction: 130530 gives 36.258333.
std::string decimal(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", seconds / 3600.0);
    return text;
}

// Takes exactly six ASCII digits; full-width digits, which a Japanese text may hold, are refused.
bool isSheetCode(std::u32string_view text) {
    if (text.size() != 6) {
        return false;
    }
    for (char32_t c : text) {
        if (c < U'0' || c > U'9') {
            return false;
        }
    }
    return true;
}

std::string datumName(const SheetInfo& info) {
    return std::string(geo::nameOf(info.datum)) +
           " (EPSG:" + std::to_string(geo::epsgCode(info.datum)) + ")";
}

// For an unnamed datum, datumFile is the file that was looked for and not found, so the text tells
// the user which name would be read.
std::string datumOrigin(const SheetInfo& info) {
    switch (info.datumSource) {
        case SheetInfo::DatumSource::given:
            return "given with --datum";
        case SheetInfo::DatumSource::file:
            return "from " + info.datumFile;
        case SheetInfo::DatumSource::unnamed:
            break;
    }
    return "the old sheets' datum (no " + info.datumFile + ")";
}

// These words go into the JSON as they are, so changing one changes the output; `unnamed` is
// written as "default".
const char* datumSourceKey(SheetInfo::DatumSource source) {
    switch (source) {
        case SheetInfo::DatumSource::given:
            return "given";
        case SheetInfo::DatumSource::file:
            return "file";
        case SheetInfo::DatumSource::unnamed:
            break;
    }
    return "default";
}

}  // namespace

SheetInfo readSheetInfo(const std::filesystem::path& path, std::optional<geo::Datum> datum) {
    auto sheet = sheet::readViewerSheet(path);
    // Value-initialised, because the count of cells without data is only ever added to.
    SheetInfo info{};
    info.file = sheet::displayPath(path);
    info.placeName = sheet->header.placeName;
    std::u32string_view code = sheet::charactersAt(sheet->headerRecord, 1, 6);
    // When the header does not hold six digits there, the file's name without its extension stands
    // in: "north.mem" gives "north".
    info.sheetCode = isSheetCode(code) ? sheet::toUtf8(code) : path.stem().string();
    info.westLongitude = sheet->header.westLongitude;
    info.southLatitude = sheet->header.southLatitude;
    info.eastLongitude = sheet->header.eastLongitude;
    info.northLatitude = sheet->header.northLatitude;
    info.cellSpacingLon = sheet->header.cellSpacingLon;
    info.cellSpacingLat = sheet->header.cellSpacingLat;
    info.highest = sheet->maxHeightText;
    info.lowest = sheet->minHeightText;
    // Columns and rows count from 1. Each comparison adds 1 or 0, so a sheet without any data
    // gives 200 × 200 = 40000.
    for (int column = 1; column <= 200; ++column) {
        for (int row = 1; row <= 200; ++row) {
            info.cellsWithoutData += sheet->elevation.at(column, row) == sheet::kNoData;
        }
    }
    info.shortRecordLines = shortRecordLines(sheet->shortRecords);
    // Filled whether or not the file exists, as both output forms name it in either case.
    info.datumFile = sheet::displayPath(geo::datumSidecarOf(path));
    // A datum given by the caller wins, and the file beside the sheet is then not read at all;
    // next comes that file, and last kSheetDatum. The source below is tested in the same order, so
    // it matches the datum chosen.
    std::optional<geo::Datum> beside = datum ? std::nullopt : geo::readDatumSidecar(path);
    info.datum = datum ? *datum : beside.value_or(geo::kSheetDatum);
    info.datumSource = datum    ? SheetInfo::DatumSource::given
                       : beside ? SheetInfo::DatumSource::file
                                : SheetInfo::DatumSource::unnamed;
    return info;
}

std::vector<int> shortRecordLines(const std::vector<int>& shortRecords) {
    std::vector<int> lines;
    for (int row : shortRecords) {
        lines.push_back(row + 1);  // the header is the first line
    }
    return lines;
}

std::string describeShortRecords(const std::vector<int>& lines) {
    std::string listed;
    for (int line : lines) {
        listed += (listed.empty() ? "" : ", ") + std::to_string(line);
    }
    return std::to_string(lines.size()) + (lines.size() == 1 ? " (line " : " (lines ") + listed +
           "); their missing cells read as 0 m";
}

std::string describe(const SheetInfo& info) {
    char spacing[64];
    // %g drops trailing zeros, so a spacing of 1.50 shows as 1.5 and 2.0 as 2.
    std::snprintf(spacing, sizeof spacing, "%g″ × %g″", info.cellSpacingLon, info.cellSpacingLat);
    return info.file + "\n" + "  place name    " + info.placeName + "\n" + "  sheet code    " +
           info.sheetCode + "\n" + "  south-west    " + dms(info.southLatitude, 'N', 'S') + " " +
           dms(info.westLongitude, 'E', 'W') + "  (" + decimal(info.southLatitude) + ", " +
           decimal(info.westLongitude) + ")\n" + "  north-east    " +
           dms(info.northLatitude, 'N', 'S') + " " + dms(info.eastLongitude, 'E', 'W') + "  (" +
           decimal(info.northLatitude) + ", " + decimal(info.eastLongitude) + ")\n" +
           "  datum         " + datumName(info) + ", " + datumOrigin(info) + "\n" +
           "  cell spacing  " + spacing + " (longitude × latitude)\n" + "  highest       " +
           info.highest + " m\n" + "  lowest        " + info.lowest + " m\n" + "  without data  " +
           std::to_string(info.cellsWithoutData) + " cells\n" +
           // Told only of a sheet that has them, as the fault they are.
           (info.shortRecordLines.empty()
                ? ""
                : "  short records " + describeShortRecords(info.shortRecordLines) + "\n");
}

// The corners carry degrees for ready use and the whole seconds they came from, which lose nothing
// in division. nlohmann::json sorts its keys, so the output does not follow the order written
// here. The heights are kept as text and std::stoi throws on one that does not begin with a
// number, where describe prints the text as it stands.
nlohmann::json toJson(const SheetInfo& info) {
    auto corner = [](int latitude, int longitude) {
        return nlohmann::json{{"latitude", latitude / 3600.0},
                              {"longitude", longitude / 3600.0},
                              {"latitudeSeconds", latitude},
                              {"longitudeSeconds", longitude}};
    };
    return {
        {"file", info.file},
        {"placeName", info.placeName},
        {"sheetCode", info.sheetCode},
        {"southWest", corner(info.southLatitude, info.westLongitude)},
        {"northEast", corner(info.northLatitude, info.eastLongitude)},
        {"cellSpacingSeconds",
         {{"longitude", info.cellSpacingLon}, {"latitude", info.cellSpacingLat}}},
        {"highestMetres", std::stoi(info.highest)},
        {"lowestMetres", std::stoi(info.lowest)},
        {"cellsWithoutData", info.cellsWithoutData},
        {"shortRecordLines", info.shortRecordLines},
        {"datum",
         {{"name", geo::nameOf(info.datum)},
          {"epsg", geo::epsgCode(info.datum)},
          {"source", datumSourceKey(info.datumSource)},
          {"file", info.datumFile}}},
    };
}

void warnOfShortRecords(const std::filesystem::path& sheet, const std::vector<int>& shortRecords,
                        std::ostream& err) {
    std::vector<int> lines = shortRecordLines(shortRecords);
    if (!lines.empty()) {
        err << "memtool: warning: " << sheet.string() << ": short records "
            << describeShortRecords(lines) << "\n";
    }
}

// Goes by the name alone, and is silent once the sheet is being read as enlarged.
void warnOfEnlargedName(const std::filesystem::path& sheet, bool enlarged, std::ostream& err) {
    if (!enlarged && sheet::hasEnlargedSheetName(sheet.string())) {
        err << "memtool: warning: " << sheet.string()
            << ": named as nobex names an enlarged sheet; give --enlarged to read it as tolmar2 "
               "does\n";
    }
}

}  // namespace memtool
