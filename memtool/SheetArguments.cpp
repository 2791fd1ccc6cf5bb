#include "SheetArguments.h"

#include <algorithm>

namespace memtool {

std::vector<std::filesystem::path> expandSheetArguments(const std::vector<std::string>& arguments) {
    std::vector<std::filesystem::path> sheets;
    for (const std::string& argument : arguments) {
        std::error_code ec;
        if (!std::filesystem::is_directory(argument, ec)) {
            sheets.emplace_back(argument);
            continue;
        }
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 argument, std::filesystem::directory_options::skip_permission_denied, ec)) {
            if (entry.is_regular_file() && entry.path().extension() == ".mem") {
                found.push_back(entry.path());
            }
        }
        std::sort(found.begin(), found.end());
        sheets.insert(sheets.end(), found.begin(), found.end());
    }
    return sheets;
}

}  // namespace memtool
