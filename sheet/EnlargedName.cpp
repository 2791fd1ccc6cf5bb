/*
 * Tests the last component of a path against a file name pattern, ignoring case; both slash and
 * backslash count as separators.
 */
#include "sheet/EnlargedName.h"

#include <regex>
#include <string>

namespace sheet {

namespace {

bool fileNameMatches(std::string_view path, const std::regex& name) {
    const std::size_t separator = path.find_last_of("/\\");
    const std::string_view file =
        separator == std::string_view::npos ? path : path.substr(separator + 1);
    // The whole name has to match, so 123456_2_3.mem is no sheet code name although it starts with
    // six digits.
    return std::regex_match(file.begin(), file.end(), name);
}

}  // namespace

bool hasEnlargedSheetName(std::string_view path) {
    static const std::regex kName(R"(\d{6}_\d+_\d+\.mem)", std::regex::icase);
    return fileNameMatches(path, kName);
}

bool hasSheetCodeName(std::string_view path) {
    static const std::regex kName(R"(\d{6}\.mem)", std::regex::icase);
    return fileNameMatches(path, kName);
}

}  // namespace sheet
