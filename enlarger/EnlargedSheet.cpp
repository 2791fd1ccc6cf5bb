/*
 * Builds the text records of an enlarged sheet from a source sheet and a grid, and encodes records
 * as the bytes of a file. The grid is checked in full before the first record is built, which lets
 * the field writer count on five digits being enough. Both steps report failure by exception and
 * leave their inputs unchanged.
 */
#include "EnlargedSheet.h"

#include "Cp932.h"

namespace enlarger {

namespace {

constexpr std::size_t kPrefixLength = 9;
constexpr std::int32_t kHighestWritable = 9999;

// Needs metres of at most 9999, which buildEnlargedRecords has checked by then; a larger value
// would lose its leading digit here.
void appendField(std::u32string& record, std::int32_t metres) {
    if (metres < 0) {
        record += U"-9999";
        return;
    }
    char32_t digits[5];
    std::int32_t tenths = metres * 10;
    // Filled from the last digit back, so short numbers get leading zeros: 85 m is 850 tenths and
    // becomes 00850.
    for (int k = 4; k >= 0; --k) {
        digits[k] = static_cast<char32_t>(U'0' + tenths % 10);
        tenths /= 10;
    }
    record.append(digits, 5);
}

}  // namespace

sheet::SheetRecords buildEnlargedRecords(const sheet::SheetRecords& source,
                                         const EnlargerGrid& enlarged) {
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            std::int32_t metres = enlarged.at(row, column);
            if (metres > kHighestWritable) {
                throw OversizedCell("拡大後の標高が10000m以上になるセルがあります（" +
                                    std::to_string(row) + "行" + std::to_string(column) + "列：" +
                                    std::to_string(metres) +
                                    "m）。\n数値地図の5桁の欄には書けないため保存しません。");
            }
        }
    }
    sheet::SheetRecords output;
    output[0] = source[0];
    for (int row = 1; row <= 200; ++row) {
        std::u32string& record = output[row];
        record.reserve(kPrefixLength + 5 * 200);
        record = sheet::charactersAt(source[row], 1, kPrefixLength);
        for (int column = 1; column <= 200; ++column) {
            appendField(record, enlarged.at(row, column));
        }
    }
    return output;
}

std::string encodeSheetFile(const sheet::SheetRecords& records) {
    std::string file;
    // Nine prefix characters, 200 fields of 5 and CR LF make 1011 bytes a row when the prefix is
    // single-byte.
    file.reserve(sheet::kRecordCount * 1011);
    for (int k = 0; k < sheet::kRecordCount; ++k) {
        auto bytes = sheet::encodeCp932(records[k]);
        if (!bytes) {
            throw sheet::SheetError(std::to_string(k + 1) +
                                    "行目にShift-JIS（CP932）で書けない文字があります");
        }
        file += *bytes;
        file += "\r\n";
    }
    return file;
}

}  // namespace enlarger
