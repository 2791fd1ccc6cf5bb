#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/DisplayPath.h"

namespace sheet {

inline constexpr int kRecordCount = 201;  // record 0 the header, 1..200 the rows
// A row's sheet code and row number, then 200 fields of five characters.
inline constexpr std::size_t kRowRecordLength = 9 + 200 * 5;

// A failure to read or decode a sheet; the message names the file and what is wrong with it and
// is shown to the user as it stands.
class SheetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The records of one sheet as decoded text; index 201 is storage only and never written.
struct SheetRecords {
    std::array<std::u32string, kRecordCount + 1> records;
    // Rows (1 to 200) that end before their 200th field does. The format reads what is missing
    // as 0 m, which looks like data; this is how a reader tells it apart.
    std::vector<int> shortRecords;

    const std::u32string& operator[](int index) const { return records[index]; }
    std::u32string& operator[](int index) { return records[index]; }
};

// Characters at 1-based positions [first, first + count) of a record, fewer or none where the
// record is shorter.
inline std::u32string_view charactersAt(const std::u32string& record, std::size_t first,
                                        std::size_t count) {
    std::u32string_view view(record);
    if (first == 0 || first > view.size()) {
        return {};
    }
    return view.substr(first - 1, count);
}

// Reads just the header record (the place name is taken from it before the user is asked).
std::u32string readHeaderRecord(const std::filesystem::path& path);

// One record as it is read, valid only while it is shown: its bytes, and its characters unless
// the bytes are all ASCII, when each byte is its own character. Row records are ASCII, and a
// reader of their cells need not widen them.
struct ReadRecord {
    std::string_view bytes;
    std::u32string* characters;  // null for an ASCII record; may be moved from

    std::size_t length() const { return characters ? characters->size() : bytes.size(); }
    bool isShortRow() const { return length() < kRowRecordLength; }
    std::u32string takeCharacters() {
        return characters ? std::move(*characters) : std::u32string(bytes.begin(), bytes.end());
    }
};

// Shown each record as soon as it is read, while its bytes are still in the cache.
using RecordVisitor = std::function<void(int record, ReadRecord& read)>;

// Reads records 0 to 200; lines after them are not read.
SheetRecords readSheetRecords(const std::filesystem::path& path);
// The same from any stream; `name` stands for the file in messages.
SheetRecords readSheetRecords(std::istream& in, const std::string& name);

// Reads records 0 to 200 as readSheetRecords does, failures included, and keeps none of them:
// each is shown to `visit` instead.
void visitSheetRecords(const std::filesystem::path& path, const RecordVisitor& visit);
void visitSheetRecords(std::istream& in, const std::string& name, const RecordVisitor& visit);

}  // namespace sheet
