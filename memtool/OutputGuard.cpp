/*
 * Keeps a command from writing over its own inputs or writing one file twice, comparing files by
 * device and inode instead of by name. identityOf answers for files that exist; placeOf stands in
 * for outputs still to be created. The free functions make an InputGuard for a single check, while
 * a batch can keep one guard so that its input folders are walked once. A refusal is a UsageError,
 * and nothing here changes the disk.
 */
#include "memtool/OutputGuard.h"

#include <sys/stat.h>

#include "geo/DatumSidecar.h"
#include "memtool/CliSupport.h"

namespace memtool {

namespace {

// stat follows symbolic links, so a link and its target give the same pair, as two hard links do.
// Any failure of stat gives no identity, not just a missing file.
std::optional<std::pair<dev_t, ino_t>> identityOf(const std::filesystem::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return std::pair(status.st_dev, status.st_ino);
}

// Where a file that may not exist yet would be: its folder's links resolved as far as they exist.
std::filesystem::path placeOf(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path place = std::filesystem::weakly_canonical(path, ec);
    // When the links cannot be resolved, the place is worked out from the text alone: made
    // absolute, with "." and ".." folded away.
    return ec ? std::filesystem::absolute(path, ec).lexically_normal() : place;
}

}  // namespace

std::vector<std::filesystem::path> sheetFiles(const std::vector<std::filesystem::path>& sheets) {
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& sheet : sheets) {
        files.push_back(sheet);
        std::error_code ec;
        if (!std::filesystem::is_directory(sheet, ec)) {
            // The sidecar is listed whether or not it exists; InputGuard drops paths that have no
            // identity.
            files.push_back(geo::datumSidecarOf(sheet));
        }
    }
    return files;
}

void refuseOutputOverInput(const std::filesystem::path& output,
                           const std::vector<std::filesystem::path>& inputs) {
    InputGuard(inputs).refuse(output);
}

void refuseOutputOverInput(const OutputFiles& output,
                           const std::vector<std::filesystem::path>& inputs) {
    InputGuard(inputs).refuse(output);
}

void refuseOutputsOverEachOther(const std::vector<std::filesystem::path>& outputs) {
    std::map<std::filesystem::path, std::filesystem::path> places;
    std::map<std::pair<dev_t, ino_t>, std::filesystem::path> identities;
    for (const std::filesystem::path& output : outputs) {
        // The place catches two names of a file not yet there; the identity, looked at only when
        // the place is new, catches hard links, whose places differ.
        auto [place, firstHere] = places.try_emplace(placeOf(output), output);
        std::optional<std::filesystem::path> earlier;
        if (!firstHere) {
            earlier = place->second;
        } else if (auto identity = identityOf(output)) {
            auto [same, firstOfIt] = identities.try_emplace(*identity, output);
            if (!firstOfIt) {
                earlier = same->second;
            }
        }
        if (earlier) {
            // The earlier name is added only when it is spelled differently: a.pdf then ./a.pdf
            // shows both.
            const std::string alias = *earlier == output ? "" : " (" + earlier->string() + ")";
            throw UsageError(output.string() + alias +
                             " would be written twice by this command: choose another output");
        }
    }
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
            // A missing input is no directory either, so it goes to add, which leaves it out.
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

void InputGuard::refuse(const OutputFiles& output) const {
    refuse(output.main);
    for (const std::filesystem::path& beside : output.beside) {
        refuse(beside);
    }
}

}  // namespace memtool
