#include "ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "ConvertError.h"

namespace convert {

namespace {

// A DEM file is some 25 MB and a zip of a whole region a few hundred; an entry that claims
// more is refused before anything is allocated for it.
constexpr std::uint64_t kLargestEntry = 2ULL << 30;

std::string reasonOf(zip_error_t* error) {
    std::string reason = zip_error_strerror(error);
    zip_error_fini(error);
    return reason;
}

std::string reasonOf(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    return reasonOf(&error);
}

[[noreturn]] void fail(const std::string& name, const std::string& reason) {
    throw ConvertError(name + "\nzipファイルとして読めません（" + reason + "）");
}

[[noreturn]] void failEntry(const std::string& entry, const std::string& reason) {
    throw ConvertError(entry + "\nzipファイルの中の項目を読めません（" + reason + "）");
}

}  // namespace

ZipArchive::ZipArchive(zip* archive, std::unique_ptr<std::string> bytes, std::string name)
    : archive_(archive), bytes_(std::move(bytes)), name_(std::move(name)) {}

ZipArchive::~ZipArchive() {
    zip_discard(archive_);
}

ZipArchive ZipArchive::openFile(const std::filesystem::path& path, const std::string& name) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        fail(name, reasonOf(code));
    }
    return ZipArchive(archive, nullptr, name);
}

ZipArchive ZipArchive::openBytes(std::string bytes, const std::string& name) {
    auto held = std::make_unique<std::string>(std::move(bytes));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(held->data(), held->size(), 0, &error);
    if (!source) {
        fail(name, reasonOf(&error));
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip_source_free(source);
        fail(name, reasonOf(&error));
    }
    zip_error_fini(&error);
    return ZipArchive(archive, std::move(held), name);
}

int ZipArchive::entryCount() const {
    return static_cast<int>(zip_get_num_entries(archive_, 0));
}

std::string ZipArchive::entryName(int index) const {
    const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    if (!name) {
        fail(name_, zip_strerror(archive_));
    }
    return name;
}

std::string ZipArchive::read(int index) const {
    const std::string entry = name_ + "/" + entryName(index);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        failEntry(entry, zip_strerror(archive_));
    }
    if (stat.size > kLargestEntry) {
        failEntry(entry, "展開すると" + std::to_string(stat.size >> 20) + " MBになります");
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        failEntry(entry, zip_strerror(archive_));
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    std::size_t filled = 0;
    std::string reason;
    // Read on until libzip reports the end: only there does it check the entry's CRC.
    while (reason.empty()) {
        char beyond;
        bool full = filled == bytes.size();
        zip_int64_t got = zip_fread(file, full ? &beyond : bytes.data() + filled,
                                    full ? 1 : bytes.size() - filled);
        if (got < 0) {
            reason = zip_file_strerror(file);
        } else if (got == 0) {
            break;
        } else if (full) {
            reason = "目録にある大きさより長い項目です";
        }
        filled += static_cast<std::size_t>(std::max<zip_int64_t>(got, 0));
    }
    zip_fclose(file);
    if (reason.empty() && filled != bytes.size()) {
        reason = "項目が途中で終わっています";
    }
    if (!reason.empty()) {
        failEntry(entry, reason);
    }
    return bytes;
}

}  // namespace convert
