#include "convert/DemInputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>
#include <utility>

#include "convert/ConvertError.h"
#include "convert/DocumentStream.h"
#include "convert/HugePages.h"
#include "convert/ZipArchive.h"

namespace convert {

namespace {

constexpr int kDeepestZip = 4;
// Of a file that grows while it is read.
constexpr std::size_t kPieceBytes = 1 << 16;

bool endsWith(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) {
        return false;
    }
    return std::equal(ending.begin(), ending.end(), name.end() - ending.size(), [](char a, char b) {
        return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
    });
}

std::string reasonOf(int error) {
    return std::strerror(error);
}

// A regular file opened for reading, or a ConvertError naming it. Opened without waiting, so
// that a FIFO put in a regular file's place since it was looked at cannot stop the conversion.
class InputFile {
  public:
    explicit InputFile(const std::filesystem::path& path) : path_(path) {
        descriptor_ = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor_ < 0) {
            fail("Cannot open the file (" + reasonOf(errno) + ")");
        }
        struct stat status;
        const bool looked = fstat(descriptor_, &status) == 0;
        const std::string reason = !looked ? "Cannot open the file (" + reasonOf(errno) + ")"
                                   : !S_ISREG(status.st_mode) ? kNotRegular
                                                              : "";
        if (!reason.empty()) {
            close(descriptor_);  // the destructor does not run for a constructor that throws
            fail(reason);
        }
        size_ = static_cast<std::size_t>(status.st_size);
    }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }

    static constexpr const char* kNotRegular =
        "Not a regular file (FIFOs, devices and sockets are not read)";

    // Up to `count` bytes from the beginning, in one read of the size the file has; a file of
    // more than `largest` is refused. One that grew since it was looked at is read on, a piece at
    // a time, as far as `largest` allows.
    std::string read(std::size_t count, std::size_t largest) {
        if (size_ > largest) {
            tooLarge(largest);
        }
        // One byte more than the size shows, at once, whether the file ends there.
        std::string bytes;
        bytes.reserve(std::min(count, size_ + 1));
        adviseHugePages(bytes.data(), bytes.capacity());
        bytes.resize(bytes.capacity());
        std::size_t filled = 0;
        while (filled < count) {
            if (filled == bytes.size()) {
                bytes.resize(std::min(count, filled + kPieceBytes));
            }
            ssize_t got = ::read(descriptor_, bytes.data() + filled, bytes.size() - filled);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                fail("Cannot read the file (" + reasonOf(errno) + ")");
            }
            if (got == 0) {
                break;
            }
            filled += static_cast<std::size_t>(got);
            if (filled > largest) {
                tooLarge(largest);
            }
        }
        bytes.resize(filled);
        return bytes;
    }

    std::size_t size() const { return size_; }

    // The file's bytes as a stream, a read at a time, refused as read() refuses them.
    static std::unique_ptr<DocumentStream> stream(std::shared_ptr<InputFile> file,
                                                  std::size_t largest) {
        return std::make_unique<FileStream>(std::move(file), largest);
    }

    // A descriptor of its own on the same file, with its own offset: the file the walk looked
    // at, whatever has been put in its place since.
    int reopen() const {
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
        const int descriptor = open(self.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) {
            fail("Cannot open the file (" + reasonOf(errno) + ")");
        }
        return descriptor;
    }

  private:
    class FileStream : public DocumentStream {
      public:
        FileStream(std::shared_ptr<InputFile> file, std::size_t largest)
            : file_(std::move(file)), largest_(largest) {}

        std::size_t read(char* into, std::size_t room) override {
            if (file_->size_ > largest_) {
                file_->tooLarge(largest_);
            }
            while (true) {
                const ssize_t got = ::read(file_->descriptor_, into, room);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got < 0) {
                    file_->fail("Cannot read the file (" + reasonOf(errno) + ")");
                }
                filled_ += static_cast<std::size_t>(got);
                if (filled_ > largest_) {
                    file_->tooLarge(largest_);
                }
                return static_cast<std::size_t>(got);
            }
        }

      private:
        std::shared_ptr<InputFile> file_;
        const std::size_t largest_;
        std::size_t filled_ = 0;
    };

    [[noreturn]] void fail(const std::string& reason) const {
        throw ConvertError(path_.string() + "\n" + reason);
    }
    [[noreturn]] void tooLarge(std::size_t largest) const {
        fail("Too large for an elevation model file (up to " + std::to_string(largest >> 20) +
             " MB)");
    }

    std::filesystem::path path_;
    int descriptor_ = -1;
    std::size_t size_ = 0;
};

// Walks the inputs, handing each document over as a PendingDocument. With `deferred`, the
// documents of files and of zip files are read when the receiver asks, each zip entry through a
// zip opened anew, so that several can be read at once; without it the receiver reads each at
// once, through the walk's own zip.
class DocumentWalk {
  public:
    DocumentWalk(std::size_t headBytes, bool deferred,
                 const std::function<void(PendingDocument)>& visit)
        : headBytes_(headBytes), deferred_(deferred), visit_(visit) {}

    void input(const std::filesystem::path& path) {
        std::error_code error;
        auto status = std::filesystem::status(path, error);
        if (!std::filesystem::exists(status)) {
            throw ConvertError(path.string() + "\nNo such input");
        }
        if (std::filesystem::is_directory(status)) {
            folder(path);
            return;
        }
        if (!std::filesystem::is_regular_file(status)) {
            throw ConvertError(path.string() + "\n" + InputFile::kNotRegular);
        }
        auto file = std::make_shared<InputFile>(path);
        if (endsWith(path.string(), ".zip")) {
            outerZip(file, path.string());
        } else if (deferred_) {
            visit_({path.string(), std::min(file->size(), kLargestDocument), {}, [file] {
                        return InputFile::stream(file, kLargestDocument);
                    }});
        } else {
            const std::size_t head = headBytes_;
            visit_({path.string(),
                    std::min(file->size(), kLargestDocument),
                    [file, head] { return file->read(head, kLargestDocument); },
                    {}});
        }
    }

  private:
    void folder(const std::filesystem::path& path) {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(path, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            const std::string name = it->path().string();
            std::error_code notAFile;
            if (it->is_regular_file(notAFile) &&
                (endsWith(name, ".xml") || endsWith(name, ".zip"))) {
                files.push_back(it->path());
            }
        }
        if (error) {
            throw ConvertError(path.string() + "\nCannot read the folder (" + error.message() +
                               ")");
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            input(file);
        }
    }

    static std::string readEntry(const ZipArchive& zip, int index, std::size_t headBytes) {
        return headBytes < kLargestDocument ? zip.readHead(index, headBytes)
                                            : zip.read(index, kLargestDocument);
    }

    void outerZip(const std::shared_ptr<InputFile>& file, const std::string& name) {
        const ZipArchive zip = ZipArchive::openFile(file->reopen(), name);
        const ZipArchive* walked = &zip;  // read from only while the walk is in it
        const std::size_t head = headBytes_;
        archive(zip, 1, [&](int index) -> Reading {
            if (!deferred_) {
                return {[walked, index, head] { return readEntry(*walked, index, head); }, {}};
            }
            // Each entry is inflated as it is read, through a zip opened for it alone.
            return {{}, [file, name, index] {
                        return ZipArchive::streamEntry(
                            std::make_shared<const ZipArchive>(
                                ZipArchive::openFile(file->reopen(), name)),
                            index, kLargestDocument);
                    }};
        });
    }

    // How a document is read: whole, or as a stream (see PendingDocument).
    struct Reading {
        std::function<std::string()> read;
        std::function<std::unique_ptr<DocumentStream>()> open;
        bool heldWhole = false;
    };

    // `reader` makes the read of an XML entry.
    void archive(const ZipArchive& zip, int depth,
                 const std::function<Reading(int index)>& reader) {
        std::vector<std::pair<std::string, int>> entries;
        for (int index = 0; index < zip.entryCount(); ++index) {
            entries.emplace_back(zip.entryName(index), index);
        }
        std::sort(entries.begin(), entries.end());
        for (const auto& [name, index] : entries) {
            if (endsWith(name, ".xml")) {
                Reading reading = reader(index);
                visit_({zip.name() + "/" + name, std::min(zip.claimedSize(index), kLargestDocument),
                        std::move(reading.read), std::move(reading.open), reading.heldWhole});
            } else if (endsWith(name, ".zip")) {
                const std::string inner = zip.name() + "/" + name;
                if (depth == kDeepestZip) {
                    throw ConvertError(inner + "\nZips inside zips nest more than " +
                                       std::to_string(kDeepestZip) + " deep");
                }
                std::string bytes = zip.read(index, kLargestInnerZips - innerZipBytes_);
                const std::size_t held = bytes.size();
                innerZipBytes_ += held;
                const ZipArchive innerZip = ZipArchive::openBytes(std::move(bytes), inner);
                // Read by the walk, as the zip holding them is held only while it is in it.
                archive(innerZip, depth + 1, [&](int innerIndex) -> Reading {
                    auto read =
                        std::make_shared<std::string>(readEntry(innerZip, innerIndex, headBytes_));
                    if (deferred_) {
                        return {{}, [read] { return streamOf(read); }, true};
                    }
                    return {[read] { return std::move(*read); }, {}, true};
                });
                innerZipBytes_ -= held;
            }
        }
    }

    const std::size_t headBytes_;
    const bool deferred_;
    const std::function<void(PendingDocument)>& visit_;
    std::size_t innerZipBytes_ = 0;  // of the zips inside zips open now
};

}  // namespace

void forEachDemDocument(const std::vector<std::filesystem::path>& inputs,
                        const std::function<void(DemDocument)>& visit) {
    forEachDemDocumentHead(inputs, kLargestDocument + 1, visit);
}

void forEachDemDocumentHead(const std::vector<std::filesystem::path>& inputs, std::size_t headBytes,
                            const std::function<void(DemDocument)>& visit) {
    const std::function<void(PendingDocument)> readNow = [&](PendingDocument document) {
        visit({std::move(document.source), document.read()});
    };
    DocumentWalk walk(headBytes, false, readNow);
    for (const auto& input : inputs) {
        walk.input(input);
    }
}

void forEachPendingDemDocument(const std::vector<std::filesystem::path>& inputs,
                               const std::function<void(PendingDocument)>& visit) {
    DocumentWalk walk(kLargestDocument + 1, true, visit);
    for (const auto& input : inputs) {
        walk.input(input);
    }
}

}  // namespace convert
