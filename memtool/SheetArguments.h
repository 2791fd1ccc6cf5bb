#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace memtool {

struct SheetList {
    std::vector<std::filesystem::path> sheets;
    bool complete = true;  // false once a folder held no sheet or an entry had to be passed over
};

// The sheets named on the command line: files as given, folders searched for .mem files (in
// name order, so output is the same on every run). What a folder walk cannot follow (a link in
// a loop, a link into a folder closed to the user) is passed over with a warning on `err`, and a
// folder without sheets is told there too.
SheetList expandSheetArguments(const std::vector<std::string>& arguments, std::ostream& err);

}  // namespace memtool
