#include "DemInputs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "ConvertError.h"
#include "ZipArchive.h"

namespace convert {

namespace {

constexpr int kDeepestZip = 4;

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
            fail("ファイルを開けません（" + reasonOf(errno) + "）");
        }
        struct stat status;
        const bool looked = fstat(descriptor_, &status) == 0;
        const std::string reason = !looked ? "ファイルを開けません（" + reasonOf(errno) + "）"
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
        "通常のファイルではありません（FIFO、デバイス、ソケットは読みません）";

    // Up to `count` bytes from the beginning; a file of more than `largest` is refused.
    std::string read(std::size_t count, std::size_t largest) {
        if (size_ > largest) {
            tooLarge(largest);
        }
        std::string bytes;
        char piece[1 << 16];
        while (bytes.size() < count) {
            ssize_t got = ::read(descriptor_, piece, std::min(sizeof piece, count - bytes.size()));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                fail("ファイルを読めません（" + reasonOf(errno) + "）");
            }
            if (got == 0) {
                break;
            }
            if (bytes.size() + static_cast<std::size_t>(got) > largest) {
                tooLarge(largest);
            }
            bytes.append(piece, static_cast<std::size_t>(got));
        }
        return bytes;
    }

    // Hands the descriptor over.
    int release() { return std::exchange(descriptor_, -1); }

  private:
    [[noreturn]] void fail(const std::string& reason) const {
        throw ConvertError(path_.string() + "\n" + reason);
    }
    [[noreturn]] void tooLarge(std::size_t largest) const {
        fail("数値標高モデルのファイルとしては大きすぎます（" + std::to_string(largest >> 20) +
             " MBまで）");
    }

    std::filesystem::path path_;
    int descriptor_ = -1;
    std::size_t size_ = 0;
};

class DocumentWalk {
  public:
    DocumentWalk(std::size_t headBytes, const std::function<void(DemDocument)>& visit)
        : headBytes_(headBytes), visit_(visit) {}

    void input(const std::filesystem::path& path) {
        std::error_code error;
        auto status = std::filesystem::status(path, error);
        if (!std::filesystem::exists(status)) {
            throw ConvertError(path.string() + "\n入力が見つかりません");
        }
        if (std::filesystem::is_directory(status)) {
            folder(path);
            return;
        }
        if (!std::filesystem::is_regular_file(status)) {
            throw ConvertError(path.string() + "\n" + InputFile::kNotRegular);
        }
        InputFile file(path);
        if (endsWith(path.string(), ".zip")) {
            archive(ZipArchive::openFile(file.release(), path.string()), 1);
        } else {
            visit_({path.string(), file.read(headBytes_, kLargestDocument)});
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
            throw ConvertError(path.string() + "\nフォルダーを読めません（" + error.message() +
                               "）");
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            input(file);
        }
    }

    void archive(const ZipArchive& zip, int depth) {
        std::vector<std::pair<std::string, int>> entries;
        for (int index = 0; index < zip.entryCount(); ++index) {
            entries.emplace_back(zip.entryName(index), index);
        }
        std::sort(entries.begin(), entries.end());
        for (const auto& [name, index] : entries) {
            if (endsWith(name, ".xml")) {
                visit_({zip.name() + "/" + name, headBytes_ < kLargestDocument
                                                     ? zip.readHead(index, headBytes_)
                                                     : zip.read(index, kLargestDocument)});
            } else if (endsWith(name, ".zip")) {
                const std::string inner = zip.name() + "/" + name;
                if (depth == kDeepestZip) {
                    throw ConvertError(inner + "\nzipの中のzipが" + std::to_string(kDeepestZip) +
                                       "段より深く重なっています");
                }
                std::string bytes = zip.read(index, kLargestInnerZips - innerZipBytes_);
                const std::size_t held = bytes.size();
                innerZipBytes_ += held;
                archive(ZipArchive::openBytes(std::move(bytes), inner), depth + 1);
                innerZipBytes_ -= held;
            }
        }
    }

    const std::size_t headBytes_;
    const std::function<void(DemDocument)>& visit_;
    std::size_t innerZipBytes_ = 0;  // of the zips inside zips open now
};

}  // namespace

void forEachDemDocument(const std::vector<std::filesystem::path>& inputs,
                        const std::function<void(DemDocument)>& visit) {
    forEachDemDocumentHead(inputs, kLargestDocument + 1, visit);
}

void forEachDemDocumentHead(const std::vector<std::filesystem::path>& inputs, std::size_t headBytes,
                            const std::function<void(DemDocument)>& visit) {
    DocumentWalk walk(headBytes, visit);
    for (const auto& input : inputs) {
        walk.input(input);
    }
}

}  // namespace convert
