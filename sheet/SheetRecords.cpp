#include "sheet/SheetRecords.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <streambuf>
#include <system_error>
#include <vector>

#include "sheet/Cp932.h"
#include "wording/Translation.h"

namespace sheet {

namespace {

// A real record is 1009 characters; anything far longer is not a sheet, and refusing it early
// keeps memory bounded for a huge file without line ends.
constexpr std::size_t kLongestLine = 64 * 1024;

std::string lineNumber(int record) {
    return std::to_string(record + 1);
}

// Whether any byte is NUL and whether any lies beyond ASCII: one pass, which the compiler runs
// several bytes at a time.
struct ByteKinds {
    bool nul;
    bool beyondAscii;
};
ByteKinds byteKinds(std::string_view bytes) {
    unsigned char all = 0;
    unsigned char nul = 0;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        all |= byte;
        nul |= static_cast<unsigned char>(byte == 0);
    }
    return {nul != 0, all >= 0x80};
}

class RecordReader {
  public:
    // The input is read `blockBytes` at a time.
    RecordReader(std::istream& in, std::string name, std::size_t blockBytes = 64 * 1024)
        : in_(in),
          name_(std::move(name)),
          blockBytes_(blockBytes),
          buffer_(std::make_unique_for_overwrite<char[]>(blockBytes)) {}

    // Reads `count` records; fails when the file ends before them.
    void read(int count, const RecordVisitor& visit) {
        for (int record = 0; record < count; ++record) {
            std::string_view bytes;
            if (!nextLine(bytes, record)) {
                fail(wording::fill(
                    wording::translate("sheet", "数値地図には%1行が必要ですが、%2行しかありません"),
                    {std::to_string(kRecordCount), std::to_string(record)}));
            }
            // Told apart from bytes that are merely not CP932: the user can convert such a
            // file, once told what it is.
            if (record == 0 && bytes.starts_with("\xEF\xBB\xBF")) {
                fail(wording::translate(
                    "sheet", "UTF-8のファイルです（数値地図はShift-JIS（CP932）で書かれます）"));
            }
            const ByteKinds kinds = byteKinds(bytes);
            if (kinds.nul) {
                fail(wording::fill(
                    wording::translate("sheet",
                                       "%1行目に文字でないバイトがあります（数値地図のテキ"
                                       "ストファイルではありません）"),
                    {lineNumber(record)}));
            }
            ReadRecord read{bytes, nullptr};
            std::optional<std::u32string> text;
            if (kinds.beyondAscii) {
                text = decodeCp932(bytes);
                if (!text) {
                    fail(wording::fill(
                        wording::translate(
                            "sheet", "%1行目にShift-JIS（CP932）として読めないバイトがあります"),
                        {lineNumber(record)}));
                }
                read.characters = &*text;
            }
            visit(record, read);
        }
    }

  private:
    [[noreturn]] void fail(const std::string& what) const { throw SheetError(name_ + "\n" + what); }

    // The next line without its line end, valid until the next call: a view into the buffer when
    // the line lies whole in it, else gathered in carried_. False at the end of the input.
    bool nextLine(std::string_view& line, int record) {
        carried_.clear();
        bool sawAnything = false;
        while (true) {
            if (position_ == filled_) {
                in_.read(buffer_.get(), static_cast<std::streamsize>(blockBytes_));
                filled_ = static_cast<std::size_t>(in_.gcount());
                position_ = 0;
                if (filled_ == 0) {
                    if (in_.bad()) {
                        fail(wording::fill(wording::translate("sheet", "%1行目を読めません"),
                                           {lineNumber(record)}));
                    }
                    // A last line without a line end still counts as a record.
                    line = carried_;
                    return sawAnything;
                }
            }
            sawAnything = true;
            const char* start = buffer_.get() + position_;
            const void* newline = std::memchr(start, '\n', filled_ - position_);
            std::size_t take =
                newline ? static_cast<const char*>(newline) - start : filled_ - position_;
            if (carried_.size() + take > kLongestLine) {
                fail(wording::fill(
                    wording::translate("sheet", "%1行目が長すぎます（数値地図の行は1009文字です）"),
                    {lineNumber(record)}));
            }
            position_ += take;
            if (!newline) {
                carried_.append(start, take);
                continue;
            }
            ++position_;
            if (carried_.empty()) {
                line = std::string_view(start, take);
            } else {
                carried_.append(start, take);
                line = carried_;
            }
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            return true;
        }
    }

    std::istream& in_;
    std::string name_;
    std::size_t blockBytes_;
    // Left unfilled: every byte read from it has been read into it.
    std::unique_ptr<char[]> buffer_;
    std::size_t filled_ = 0;
    std::size_t position_ = 0;
    std::string carried_;  // the start of a line that runs past the end of a block
};

}  // namespace

namespace {

std::string aFolder(const std::filesystem::path& path) {
    return displayPath(path) + "\n" +
           wording::translate("sheet", "フォルダーなので数値地図として開けません");
}

std::string notARegularFile(const std::filesystem::path& path) {
    return displayPath(path) + "\n" +
           wording::translate("sheet", "通常のファイルではないので数値地図として開けません");
}

// Reads a descriptor the stream owns, so that the file checked is the file read.
class DescriptorBuffer : public std::streambuf {
  public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {}
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;
    ~DescriptorBuffer() override { ::close(descriptor_); }

  protected:
    int_type underflow() override {
        const std::size_t got = readInto(buffer_.data(), buffer_.size());
        if (got == 0) {
            return traits_type::eof();
        }
        setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
        return traits_type::to_int_type(buffer_[0]);
    }

    // A reader that asks for a block gets it straight from the file, not through a copy in the
    // buffer; short only at the end of the file, as the stream expects.
    std::streamsize xsgetn(char* into, std::streamsize count) override {
        if (gptr() != egptr()) {
            return std::streambuf::xsgetn(into, count);
        }
        std::streamsize filled = 0;
        while (filled < count) {
            const std::size_t got =
                readInto(into + filled, static_cast<std::size_t>(count - filled));
            if (got == 0) {
                break;
            }
            filled += static_cast<std::streamsize>(got);
        }
        return filled;
    }

  private:
    std::size_t readInto(char* into, std::size_t count) {
        ssize_t got;
        do {
            got = ::read(descriptor_, into, count);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            // The stream turns this into its bad state, which the reader reports.
            throw std::system_error(errno, std::generic_category());
        }
        return static_cast<std::size_t>(got);
    }

    int descriptor_;
    std::array<char, 64 * 1024> buffer_;
};

class SheetStream : public std::istream {
  public:
    explicit SheetStream(int descriptor) : std::istream(nullptr), buffer_(descriptor) {
        rdbuf(&buffer_);
    }

  private:
    DescriptorBuffer buffer_;
};

// Only a regular file is opened: a FIFO would wait for a writer for ever and a device may never
// end. The descriptor is opened without blocking and checked again, so that a FIFO put in the
// file's place after the first look cannot hang the program either.
std::unique_ptr<SheetStream> openSheet(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        throw SheetError(aFolder(path));
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw SheetError(notARegularFile(path));
    }
    int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        int error = errno;
        throw SheetError(displayPath(path) + "\n" +
                         wording::fill(wording::translate("sheet", "ファイルを開けません（%1）"),
                                       {std::strerror(error)}));
    }
    struct stat opened {};
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        throw SheetError(S_ISDIR(opened.st_mode) ? aFolder(path) : notARegularFile(path));
    }
    return std::make_unique<SheetStream>(descriptor);
}

}  // namespace

std::u32string readHeaderRecord(const std::filesystem::path& path) {
    auto file = openSheet(path);
    std::u32string header;
    // A header record is some 1,000 bytes: a small block reads it without the rows after it.
    RecordReader(*file, displayPath(path), 4096).read(1, [&](int, ReadRecord& read) {
        header = read.takeCharacters();
    });
    return header;
}

SheetRecords readSheetRecords(const std::filesystem::path& path) {
    auto file = openSheet(path);
    return readSheetRecords(*file, displayPath(path));
}

SheetRecords readSheetRecords(std::istream& in, const std::string& name) {
    SheetRecords records;
    visitSheetRecords(in, name, [&](int record, ReadRecord& read) {
        if (record >= 1 && read.isShortRow()) {
            records.shortRecords.push_back(record);
        }
        records[record] = read.takeCharacters();
    });
    return records;
}

void visitSheetRecords(const std::filesystem::path& path, const RecordVisitor& visit) {
    auto file = openSheet(path);
    visitSheetRecords(*file, displayPath(path), visit);
}

void visitSheetRecords(std::istream& in, const std::string& name, const RecordVisitor& visit) {
    RecordReader(in, name).read(kRecordCount, visit);
}

}  // namespace sheet
