#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace memtool {

// The sheets named on the command line: files as given, folders searched for .mem files (in
// name order, so output is the same on every run).
std::vector<std::filesystem::path> expandSheetArguments(const std::vector<std::string>& arguments);

}  // namespace memtool
