#include "OutputGuard.h"

#include "CliSupport.h"

namespace memtool {

namespace {

[[noreturn]] void refuse(const std::filesystem::path& output, const std::filesystem::path& input) {
    throw UsageError(output.string() + " would replace the input " + input.string() +
                     ": choose another output");
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

void refuseOutputOverInput(const std::filesystem::path& output,
                           const std::vector<std::filesystem::path>& inputs) {
    std::error_code ec;
    // An output that does not exist yet replaces nothing.
    if (!std::filesystem::exists(output, ec)) {
        return;
    }
    for (const std::filesystem::path& input : inputs) {
        if (!std::filesystem::is_directory(input, ec)) {
            if (sameFile(output, input)) {
                refuse(output, input);
            }
            continue;
        }
        // What cannot be walked here cannot be read as an input either.
        for (std::filesystem::recursive_directory_iterator
                 entry(input, std::filesystem::directory_options::skip_permission_denied, ec),
             end;
             !ec && entry != end; entry.increment(ec)) {
            if (sameFile(output, entry->path())) {
                refuse(output, entry->path());
            }
        }
    }
}

}  // namespace memtool
