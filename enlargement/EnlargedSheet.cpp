#include "enlargement/EnlargedSheet.h"

#include <algorithm>

#include "sheet/AtomicFile.h"
#include "sheet/Cp932.h"
#include "wording/Translation.h"

namespace enlargement {

namespace {

constexpr std::size_t kPrefixLength = 9;
constexpr std::int32_t kHighestWritable = 9999;

// Ten times the metres in five digits: the digits of the metres, then the tenths, always 0.
// The caller has made sure the metres are below 10,000.
char32_t* writeField(char32_t* out, std::int32_t metres) {
    if (metres < 0) {
        return std::copy_n(U"-9999", 5, out);
    }
    out[0] = static_cast<char32_t>(U'0' + metres / 1000);
    out[1] = static_cast<char32_t>(U'0' + metres / 100 % 10);
    out[2] = static_cast<char32_t>(U'0' + metres / 10 % 10);
    out[3] = static_cast<char32_t>(U'0' + metres % 10);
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

}  // namespace

sheet::SheetRecords buildEnlargedRecords(const sheet::SheetRecords& source,
                                         const EnlargerGrid& enlarged) {
    sheet::SheetRecords output;
    output[0] = source[0];
    for (int row = 1; row <= 200; ++row) {
        std::u32string_view prefix = sheet::charactersAt(source[row], 1, kPrefixLength);
        std::u32string& record = output[row];
        record.resize(prefix.size() + 5 * 200);
        char32_t* out = std::copy(prefix.begin(), prefix.end(), record.data());
        for (int column = 1; column <= 200; ++column) {
            std::int32_t metres = enlarged.at(row, column);
            if (metres > kHighestWritable) {
                refuse(row, column, metres);
            }
            out = writeField(out, metres);
        }
    }
    return output;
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
