#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace fixture {

// Builds sheet files laid out as the agency's own: a 1009-byte header record and 200 rows, CP932,
// CR LF. Each part can be bent to make a broken file.
struct SheetBuilder {
    std::string code = "523877";
    std::string placeName = "御殿場";  // UTF-8
    // The five-character field of cell (column, row), both 1 to 200.
    std::function<std::string(int column, int row)> field = [](int, int) { return "00000"; };
    int rowRecords = 200;
    std::string lineEnd = "\r\n";
    std::string headerOverride;  // UTF-8; replaces the whole header record when set

    std::string header() const;  // UTF-8
    std::string bytes() const;   // the file, CP932
    std::filesystem::path writeTo(const std::filesystem::path& path) const;
};

// Five-character field for an elevation in tenths of a metre.
std::string tenths(int value);

// A fresh, empty folder for one test.
std::filesystem::path freshFolder(const std::string& name);

void writeBytes(const std::filesystem::path& path, const std::string& bytes);
// The file's bytes; empty when there is no such file.
std::string bytesOf(const std::filesystem::path& path);

}  // namespace fixture
