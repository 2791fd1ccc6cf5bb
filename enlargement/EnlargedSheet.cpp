#include "enlargement/EnlargedSheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "sheet/AtomicFile.h"
#include "sheet/Cp932.h"
#include "wording/Translation.h"

namespace enlargement {

namespace {

constexpr std::size_t kPrefixLength = 9;
constexpr std::int32_t kHighestWritable = 9999;

// The two digits of every whole number below 100: a field is written two digits at a time.
constexpr auto kDigitPairs = [] {
    std::array<std::array<char32_t, 2>, 100> pairs{};
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        pairs[n] = {static_cast<char32_t>(U'0' + n / 10), static_cast<char32_t>(U'0' + n % 10)};
    }
    return pairs;
}();

// Ten times the metres in five digits: the digits of the metres, then the tenths, always 0.
// The caller has made sure the metres are below 10,000.
char32_t* writeField(char32_t* out, std::int32_t metres) {
    if (metres < 0) {
        return std::copy_n(U"-9999", 5, out);
    }
    const auto whole = static_cast<std::uint32_t>(metres);
    std::memcpy(out, kDigitPairs[whole / 100].data(), 2 * sizeof(char32_t));
    std::memcpy(out + 2, kDigitPairs[whole % 100].data(), 2 * sizeof(char32_t));
    out[4] = U'0';
    return out + 5;
}

[[noreturn]] void refuse(int row, int column, std::int32_t metres) {
    throw OversizedCell(wording::fill(
        wording::translate("enlarger",
                           "拡大後の標高が10000m以上になるセルがあります（%1行%2列：%3m）。\n"
                           "数値地図の5桁の欄には書けないため保存しません。"),
        {std::to_string(row), std::to_string(column), std::to_string(metres)}));
}

// Refuses the grid by its first cell, row by row, that five digits cannot hold.
void refuseOversized(const EnlargerGrid& enlarged) {
    for (int row = 1; row <= 200; ++row) {
        const std::int32_t* cells = enlarged.along(row);
        std::int32_t highest = cells[1];
        for (int column = 2; column <= 200; ++column) {
            highest = std::max(highest, cells[column]);
        }
        if (highest > kHighestWritable) {
            const int column = static_cast<int>(
                std::find_if(cells + 1, cells + 201,
                             [](std::int32_t metres) { return metres > kHighestWritable; }) -
                cells);
            refuse(row, column, cells[column]);
        }
    }
}

// Each row record's first nine characters (fewer where it is shorter) followed by the fields of
// that row of the grid; a record that already has its length is not cleared first.
void writeRows(sheet::SheetRecords& records, const EnlargerGrid& enlarged) {
    for (int row = 1; row <= 200; ++row) {
        std::u32string& record = records[row];
        const std::size_t prefix = std::min(record.size(), kPrefixLength);
        record.resize(prefix + 5 * 200);
        char32_t* out = record.data() + prefix;
        const std::int32_t* cells = enlarged.along(row);
        for (int column = 1; column <= 200; ++column) {
            out = writeField(out, cells[column]);
        }
    }
}

}  // namespace

sheet::SheetRecords buildEnlargedRecords(const sheet::SheetRecords& source,
                                         const EnlargerGrid& enlarged) {
    refuseOversized(enlarged);
    sheet::SheetRecords output;
    output[0] = source[0];
    for (int row = 1; row <= 200; ++row) {
        output[row] = sheet::charactersAt(source[row], 1, kPrefixLength);
    }
    writeRows(output, enlarged);
    return output;
}

void enlargeRecords(sheet::SheetRecords& records, const EnlargerGrid& enlarged) {
    refuseOversized(enlarged);
    // Nothing follows the rows in an enlarged sheet, and none of them is short.
    for (std::size_t k = sheet::kRecordCount; k < records.records.size(); ++k) {
        records.records[k].clear();
    }
    records.shortRecords.clear();
    writeRows(records, enlarged);
}

std::string encodeSheetFile(const sheet::SheetRecords& records) {
    std::string file;
    file.reserve(sheet::kRecordCount * 1011);
    for (int k = 0; k < sheet::kRecordCount; ++k) {
        auto bytes = sheet::encodeCp932(records[k]);
        if (!bytes) {
            throw sheet::SheetError(
                wording::fill(wording::translate(
                                  "enlarger", "%1行目にShift-JIS（CP932）で書けない文字があります"),
                              {std::to_string(k + 1)}));
        }
        file += *bytes;
        file += "\r\n";
    }
    return file;
}

void writeEnlargedSheetFile(const std::filesystem::path& target,
                            const sheet::SheetRecords& records) {
    try {
        sheet::writeFileAtomically(target, encodeSheetFile(records));
    } catch (const sheet::SheetError& failure) {
        throw sheet::SheetError(sheet::displayPath(target) + "\n" + failure.what());
    }
}

}  // namespace enlargement
