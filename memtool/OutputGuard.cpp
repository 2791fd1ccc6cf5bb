#include "memtool/OutputGuard.h"

#include <sys/stat.h>

#include "memtool/CliSupport.h"

namespace memtool {

namespace {

std::optional<std::pair<dev_t, ino_t>> identityOf(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return std::pair(status.st_dev, status.st_ino);
}

}  // namespace

void refuseOutputOverInput(const std::filesystem::path& output,
                           const std::vector<std::filesystem::path>& inputs) {
    InputGuard(inputs).refuse(output);
}

void InputGuard::refuse(const std::filesystem::path& output) const {
    // An output that does not exist yet replaces nothing.
    auto written = identityOf(output);
    if (!written) {
        return;
    }
    if (!files_) {
        files_.emplace();
        auto add = [this](const std::filesystem::path& file) {
            if (auto identity = identityOf(file)) {
                files_->try_emplace(*identity, file);
            }
        };
        std::error_code ec;
        for (const std::filesystem::path& input : inputs_) {
            if (!std::filesystem::is_directory(input, ec)) {
                add(input);
                continue;
            }
            // What cannot be walked here cannot be read as an input either.
            for (std::filesystem::recursive_directory_iterator
                     entry(input, std::filesystem::directory_options::skip_permission_denied, ec),
                 end;
                 !ec && entry != end; entry.increment(ec)) {
                add(entry->path());
            }
        }
    }
    if (auto input = files_->find(*written); input != files_->end()) {
        throw UsageError(output.string() + " would replace the input " + input->second.string() +
                         ": choose another output");
    }
}

}  // namespace memtool
