/*
 * Opens a zip with libzip and hands out its entries by index, whole, as a head or as a stream,
 * turning libzip's errors into ConvertError. openFile() and openBytes() are the ways in; the
 * ZipArchive they return owns the libzip handle until it is destroyed. read() and EntryStream look
 * up the claimed size through statOf() before opening an entry, then hold the inflated bytes to
 * it, while readHead() checks no size. Streams share the archive and its one handle, which libzip
 * does not lock, so an archive and its streams belong to one thread at a time.
 */
#include "convert/ZipArchive.h"

#include <zip.h>

#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "convert/ConvertError.h"
#include "convert/HugePages.h"

namespace convert {

namespace {

// Read a piece at a time: what an entry holds grows with what arrives.
constexpr std::size_t kPieceBytes = 1 << 16;

// The text belongs to the error, so it is copied before zip_error_fini() releases it. The error is
// used up by this call.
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
    throw ConvertError(name + "\nCannot be read as a zip file (" + reason + ")");
}

[[noreturn]] void failEntry(const std::string& entry, const std::string& reason) {
    throw ConvertError(entry + "\nCannot read the entry of the zip file (" + reason + ")");
}

}  // namespace

ZipArchive::ZipArchive(zip* archive, std::unique_ptr<std::string> bytes, std::string name)
    : archive_(archive), bytes_(std::move(bytes)), name_(std::move(name)) {}

// The source keeps a null handle, so its destructor discards nothing and the archive is closed
// once.
ZipArchive::ZipArchive(ZipArchive&& other) noexcept
    : archive_(std::exchange(other.archive_, nullptr)),
      bytes_(std::move(other.bytes_)),
      name_(std::move(other.name_)) {}

// The body runs before bytes_ is destroyed, so the buffer an in-memory archive reads from outlives
// the handle.
ZipArchive::~ZipArchive() {
    if (archive_) {
        zip_discard(archive_);
    }
}

ZipArchive ZipArchive::openFile(int descriptor, const std::string& name) {
    int code = 0;
    // ZIP_CHECKCONS adds stricter consistency checks, so an archive that fails them is refused
    // here. On success the handle takes over the descriptor; on failure it is still ours, hence
    // the close() below.
    zip_t* archive = zip_fdopen(descriptor, ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        close(descriptor);
        fail(name, reasonOf(code));
    }
    return ZipArchive(archive, nullptr, name);
}

ZipArchive ZipArchive::openBytes(std::string bytes, const std::string& name) {
    // Held on the heap so that the characters keep their address when the ZipArchive moves: a
    // short string stores them inside itself, and libzip would be left with the old address.
    auto held = std::make_unique<std::string>(std::move(bytes));
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays with `held`.
    zip_source_t* source = zip_source_buffer_create(held->data(), held->size(), 0, &error);
    if (!source) {
        fail(name, reasonOf(&error));
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        // Only a successful open takes over the source.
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
    // ZIP_FL_ENC_GUESS gives the name in UTF-8, converted from a guessed encoding where needed.
    // The pointer is libzip's, so the caller gets a copy.
    const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    if (!name) {
        fail(name_, zip_strerror(archive_));
    }
    return name;
}

zip_stat_t ZipArchive::statOf(int index) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    // libzip marks in `valid` the fields it has filled. Without the size flag the limits checked
    // by the callers would rest on nothing.
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        failEntry(name_ + "/" + entryName(index), zip_strerror(archive_));
    }
    return stat;
}

std::size_t ZipArchive::claimedSize(int index) const {
    return static_cast<std::size_t>(statOf(index).size);
}

std::string ZipArchive::read(int index, std::size_t largest) const {
    const std::string entry = name_ + "/" + entryName(index);
    const zip_stat_t stat = statOf(index);
    // Refused on the claim alone, before the entry is opened. The shift gives whole MB, rounded
    // down: 3670016 bytes, which is 3.5 MB, read as 3.
    if (stat.size > largest) {
        failEntry(entry, "Expands to " + std::to_string(stat.size >> 20) + " MB (up to " +
                             std::to_string(largest >> 20) + " MB)");
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        failEntry(entry, zip_strerror(archive_));
    }
    // Read on until libzip reports the end, which is where it checks the entry's CRC, but never
    // beyond one byte more than the directory claims. The room reserved grows to at most four
    // times what has arrived and never beyond the claim, so that an entry that is what it claims
    // ends in room of its size after few moves. The bytes are inflated straight into it, and
    // reserved room is touched a piece at a time as they arrive.
    const std::size_t claimedRoom = static_cast<std::size_t>(stat.size) + 1;
    std::string bytes;
    std::size_t filled = 0;
    // Errors in the loop are kept here, not thrown at once, so that the entry is closed in one
    // place before failEntry().
    std::string reason;
    while (reason.empty()) {
        // With a claim of 1000000 bytes and full reads, the room asked for goes 65536, 262144,
        // then 1000001 in place of 1048576.
        if (filled + kPieceBytes > bytes.capacity()) {
            bytes.reserve(std::min(std::max(4 * filled, kPieceBytes), claimedRoom));
            adviseHugePages(bytes.data() + filled, bytes.capacity() - filled);
        }
        // `filled` never passes the claim and the final room is one byte more, so at least one
        // byte is always asked for; a read of none would look like the end. The spare byte is also
        // where an entry longer than its claim shows.
        bytes.resize(std::min(filled + kPieceBytes, bytes.capacity()));
        zip_int64_t got = zip_fread(file, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            reason = zip_file_strerror(file);
        } else if (got == 0) {
            break;
        } else if (filled + static_cast<std::size_t>(got) > stat.size) {
            reason = "The entry is longer than the size in the directory";
        } else {
            filled += static_cast<std::size_t>(got);
        }
    }
    bytes.resize(filled);
    zip_fclose(file);
    if (reason.empty() && bytes.size() != stat.size) {
        reason = "The entry ends too early";
    }
    if (!reason.empty()) {
        failEntry(entry, reason);
    }
    return bytes;
}

class ZipArchive::EntryStream : public DocumentStream {
  public:
    // Nothing is opened yet: a bad index or an entry too large comes to light at the first read().
    EntryStream(std::shared_ptr<const ZipArchive> archive, int index, std::size_t largest)
        : archive_(std::move(archive)), index_(index), largest_(largest) {}
    ~EntryStream() override {
        if (file_) {
            zip_fclose(file_);
        }
    }

    // Returns 0 at the end, and only a caller that reads that far has the whole size checked.
    // `room` must be above zero, since a read of nothing counts as the end.
    std::size_t read(char* into, std::size_t room) override {
        if (!file_) {
            open();
        }
        // Read on until libzip reports the end, which is where it checks the entry's CRC, but
        // never beyond what the directory claims.
        const zip_int64_t got = zip_fread(file_, into, room);
        if (got < 0) {
            failEntry(entry_, zip_file_strerror(file_));
        }
        // Checked before the count is added, so `filled_` stays within `size_`. The bytes are in
        // the caller's buffer by then, but the throw keeps them from being reported as read.
        if (filled_ + static_cast<std::size_t>(got) > size_) {
            failEntry(entry_, "The entry is longer than the size in the directory");
        }
        filled_ += static_cast<std::size_t>(got);
        if (got == 0 && filled_ != size_) {
            failEntry(entry_, "The entry ends too early");
        }
        return static_cast<std::size_t>(got);
    }

  private:
    void open() {
        entry_ = archive_->name_ + "/" + archive_->entryName(index_);
        const zip_stat_t stat = archive_->statOf(index_);
        if (stat.size > largest_) {
            failEntry(entry_, "Expands to " + std::to_string(stat.size >> 20) + " MB (up to " +
                                  std::to_string(largest_ >> 20) + " MB)");
        }
        size_ = static_cast<std::size_t>(stat.size);
        file_ = zip_fopen_index(archive_->archive_, static_cast<zip_uint64_t>(index_), 0);
        if (!file_) {
            failEntry(entry_, zip_strerror(archive_->archive_));
        }
    }

    std::shared_ptr<const ZipArchive> archive_;
    const int index_;
    const std::size_t largest_;
    std::string entry_;
    zip_file_t* file_ = nullptr;
    std::size_t size_ = 0;
    std::size_t filled_ = 0;
};

std::unique_ptr<DocumentStream> ZipArchive::streamEntry(std::shared_ptr<const ZipArchive> archive,
                                                        int index, std::size_t largest) {
    return std::make_unique<EntryStream>(std::move(archive), index, largest);
}

// An entry shorter than `count` gives a shorter string, not an error. Reading may stop before the
// entry's end, so its CRC may go unchecked.
std::string ZipArchive::readHead(int index, std::size_t count) const {
    const std::string entry = name_ + "/" + entryName(index);
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        failEntry(entry, zip_strerror(archive_));
    }
    std::string bytes(count, '\0');
    std::size_t filled = 0;
    while (filled < count) {
        zip_int64_t got = zip_fread(file, bytes.data() + filled, count - filled);
        if (got < 0) {
            // Copied before the close, as the message belongs to the open entry.
            std::string reason = zip_file_strerror(file);
            zip_fclose(file);
            failEntry(entry, reason);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    zip_fclose(file);
    bytes.resize(filled);
    return bytes;
}

}  // namespace convert
