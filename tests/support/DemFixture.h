#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

// Builds FG-GML DEM files laid out as the agency's, on a grid as small as a test needs. Each part
// can be bent to make a broken file.
struct DemBuilder {
    std::string mesh = "533945";
    int columns = 4;
    int rows = 3;
    int lowX = 0;  // gml:low; gml:high follows from the size
    int lowY = 0;
    std::string startPoint = "0 0";   // empty leaves the element out
    std::vector<std::string> tuples;  // "kind,value", from the north-west corner
    std::string srsName = "fguuid:jgd2011.bl";
    std::string order = "+x-y";
    std::string encoding = "UTF-8";  // "Shift_JIS" writes the file in CP932
    std::string description = "基盤地図情報メタデータ ID=fmdid:15-3101";
    std::string date = "2016-10-01";

    std::string text() const;   // UTF-8
    std::string bytes() const;  // in the declared encoding
};

// "地表面,12.34" tuples for the values.
std::vector<std::string> surfaceTuples(const std::vector<double>& metres);

// A grid of tuples from a function of (column, row), row 0 at the north.
std::vector<std::string> surfaceTuples(int columns, int rows,
                                       const std::function<double(int column, int row)>& metres);

// A zip archive, written with libzip, holding the entries (name, bytes).
std::string zipBytes(const std::vector<std::pair<std::string, std::string>>& entries);

// A zip archive at `path` with one entry: `head` followed by `blanks` spaces, compressed as it is
// made, so that an entry far larger than the test's memory costs only its compressed size.
void writeZipOfHeadAndBlanks(const std::filesystem::path& path, const std::string& entry,
                             const std::string& head, std::uint64_t blanks);

}  // namespace fixture
