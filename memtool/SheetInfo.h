#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <optional>

#include "geo/Datum.h"

namespace memtool {

// What `memtool info` tells of one sheet, read exactly as the viewers read it.
struct SheetInfo {
    std::string file;
    std::string placeName;
    std::string sheetCode;  // from the header, or the file name where the header has none
    int westLongitude, southLatitude, eastLongitude, northLatitude;  // seconds of arc
    float cellSpacingLon, cellSpacingLat;                            // seconds of arc
    std::string highest, lowest;                                     // as the viewers show them
    int cellsWithoutData;
    std::vector<int> shortRecordLines;  // lines of the file whose records end early
    // The datum the corners are on, and where that comes from.
    geo::Datum datum;
    enum class DatumSource { given, file, unnamed } datumSource;
    std::string datumFile;  // the sheet's .datum file, found or not
};

// Throws sheet::SheetError with the viewers' own message for a file they would refuse, and
// std::runtime_error for a .datum file that names no datum. The datum given is the sheet's;
// without one, its .datum file's, else the old sheets'.
SheetInfo readSheetInfo(const std::filesystem::path& path, std::optional<geo::Datum> datum);

std::string describe(const SheetInfo& info);  // text for people
nlohmann::json toJson(const SheetInfo& info);

// The lines of the file whose rows end before their last field, and what that means to a reader:
// "2 (lines 8, 201); their missing cells read as 0 m".
std::vector<int> shortRecordLines(const std::vector<int>& shortRecords);
std::string describeShortRecords(const std::vector<int>& lines);

// The format reads the cells a short record lacks as 0 m: whoever uses a result made from them
// must know that they are not data. A warning on `err` when there are such records.
void warnOfShortRecords(const std::filesystem::path& sheet, const std::vector<int>& shortRecords,
                        std::ostream& err);

// An enlarged sheet has its source's header: read as a 50 m sheet it gives wrong distances and
// scales, and only nobex's name for it tells. A warning on `err`, for a sheet read without
// --enlarged; the sheet is still read.
void warnOfEnlargedName(const std::filesystem::path& sheet, bool enlarged, std::ostream& err);

}  // namespace memtool
