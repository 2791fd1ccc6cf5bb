/*
 * Turns the arguments into one list of sheets, in argument order, with each folder's files sorted
 * among themselves. A folder that cannot be walked to its end still gives the sheets found up to
 * then; the trouble is told on `err` and clears `complete`.
 */
#include "memtool/SheetArguments.h"

#include <algorithm>

namespace memtool {

namespace {

void passOver(const std::filesystem::path& path, const std::error_code& why, std::ostream& err) {
    err << "memtool: warning: " << path.string() << ": " << why.message() << "; passed over\n";
}

}  // namespace

SheetList expandSheetArguments(const std::vector<std::string>& arguments, std::ostream& err) {
    SheetList list;
    for (const std::string& argument : arguments) {
        std::error_code ec;
        // With an error code given, a path that does not exist yields false instead of throwing,
        // so it is listed like any file.
        if (!std::filesystem::is_directory(argument, ec)) {
            list.sheets.emplace_back(argument);
            continue;
        }
        std::filesystem::recursive_directory_iterator entry(
            argument, std::filesystem::directory_options::skip_permission_denied, ec);
        if (ec) {
            err << "memtool: " << argument << ": " << ec.message() << "\n";
            list.complete = false;
            continue;
        }
        std::vector<std::filesystem::path> found;
        for (const std::filesystem::recursive_directory_iterator end; entry != end;) {
            std::error_code unreadable;
            bool regular = entry->is_regular_file(unreadable);
            if (unreadable) {
                passOver(entry->path(), unreadable, err);
                list.complete = false;
            } else if (regular && entry->path().extension() == ".mem") {
                found.push_back(entry->path());
            }
            // Copied before the step, because a failed increment leaves the iterator at the end,
            // with no entry to name in the warning. The walk of this folder cannot go on after
            // that.
            const std::filesystem::path at = entry->path();
            entry.increment(ec);
            if (ec) {
                passOver(at, ec, err);
                list.complete = false;
                break;
            }
        }
        if (found.empty()) {
            err << "memtool: no sheets in " << argument << "\n";
            list.complete = false;
        }
        std::sort(found.begin(), found.end());
        list.sheets.insert(list.sheets.end(), found.begin(), found.end());
    }
    return list;
}

}  // namespace memtool
