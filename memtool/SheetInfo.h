#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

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
};

// Throws sheet::SheetError with the viewers' own message for a file they would refuse.
SheetInfo readSheetInfo(const std::filesystem::path& path);

std::string describe(const SheetInfo& info);  // text for people
nlohmann::json toJson(const SheetInfo& info);

}  // namespace memtool
