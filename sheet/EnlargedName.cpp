#include "sheet/EnlargedName.h"

#include <regex>
#include <string>

namespace sheet {

bool hasEnlargedSheetName(std::string_view path) {
    static const std::regex kName(R"(\d{6}_\d+_\d+\.mem)", std::regex::icase);
    const std::size_t separator = path.find_last_of("/\\");
    const std::string_view file =
        separator == std::string_view::npos ? path : path.substr(separator + 1);
    return std::regex_match(file.begin(), file.end(), kName);
}

}  // namespace sheet
