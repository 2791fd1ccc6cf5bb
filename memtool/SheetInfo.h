#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SheetRecords.h"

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
};

// Throws sheet::SheetError with the viewers' own message for a file they would refuse.
SheetInfo readSheetInfo(const std::filesystem::path& path);

std::string describe(const SheetInfo& info);  // text for people
nlohmann::json toJson(const SheetInfo& info);

// The lines of the file whose rows end before their last field, and what that means to a reader:
// "2 (lines 8, 201); their missing cells read as 0 m".
std::vector<int> shortRecordLines(const sheet::SheetRecords& records);
std::string describeShortRecords(const std::vector<int>& lines);

}  // namespace memtool
