#include "ViewerSheet.h"

#include <algorithm>
#include <array>
#include <optional>

#include "Cp932.h"
#include "Extremes.h"
#include "NumberRules.h"
#include "Translation.h"

namespace sheet {

namespace {

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

bool isBlank(char32_t c) {
    return c == U' ' || c == U'\t';
}

// The whole number the general reader finds in at most four characters, in integers: blanks
// skipped, one sign before the digits, reading stopped at the first other character. Nothing
// when a decimal point or an exponent may follow, which only the general reader reads.
std::optional<std::int16_t> wholeCellMetres(std::u32string_view field) {
    int value = 0;
    bool negative = false;
    bool signSeen = false;
    bool digitSeen = false;
    for (char32_t c : field) {
        if (isBlank(c)) {
            continue;
        }
        if (isDigit(c)) {
            value = value * 10 + static_cast<int>(c - U'0');
            digitSeen = true;
        } else if ((c == U'-' || c == U'+') && !signSeen && !digitSeen) {
            negative = c == U'-';
            signSeen = true;
        } else if (c == U'.' || c == U'e' || c == U'E' || c == U'd' || c == U'D') {
            return std::nullopt;
        } else {
            break;
        }
    }
    // "-000" is minus zero, which rounds to 0 m and is data.
    return negative && value > 0 ? kNoData : static_cast<std::int16_t>(value);
}

// The cells of a whole record when every field starts with four digits, as nearly all do: read
// without a branch, so the compiler can read several at once. False, the cells undefined,
// otherwise.
bool fourDigitRow(const std::u32string& record, std::array<std::int16_t, 200>& cells) {
    if (record.size() < kRowRecordLength) {
        return false;
    }
    // Most records are digits from the first field to the last, tenths included: one test of
    // all their characters, which runs several at a time, then the fields without a test.
    const char32_t* fields = record.data() + 9;
    std::uint32_t anyNotDigit = 0;
    for (std::size_t k = 0; k < 200 * 5; ++k) {
        anyNotDigit |= static_cast<std::uint32_t>(fields[k] - U'0' > 9);
    }
    if (anyNotDigit == 0) {
        for (std::size_t k = 0; k < 200; ++k) {
            const char32_t* f = fields + 5 * k;
            cells[k] = static_cast<std::int16_t>((f[0] - U'0') * 1000 + (f[1] - U'0') * 100 +
                                                 (f[2] - U'0') * 10 + (f[3] - U'0'));
        }
        return true;
    }
    const char32_t* field = fields;
    std::uint32_t notDigits = 0;
    for (std::size_t k = 0; k < 200; ++k, field += 5) {
        const std::uint32_t d0 = field[0] - U'0', d1 = field[1] - U'0', d2 = field[2] - U'0',
                            d3 = field[3] - U'0';
        notDigits |= static_cast<std::uint32_t>(d0 > 9) | (d1 > 9) | (d2 > 9) | (d3 > 9);
        cells[k] = static_cast<std::int16_t>(d0 * 1000 + d1 * 100 + d2 * 10 + d3);
    }
    return notDigits == 0;
}

// The cells of one row record, west to east. False at the first field that cannot be read.
bool decodeRow(const std::u32string& record, int row, ElevationGrid& elevation,
               ExtremesFinder& extremes) {
    std::array<std::int16_t, 200> cells;
    if (!fourDigitRow(record, cells)) [[unlikely]] {
        for (int column = 1; column <= 200; ++column) {
            try {
                cells[static_cast<std::size_t>(column - 1)] =
                    viewerCellMetres(cellText(record, column));
            } catch (const NumberOverflow&) {
                return false;
            }
        }
    }
    // The extremes of a row's highest and lowest cells are those of all its cells.
    std::int16_t highest = cells[0], lowest = cells[0];
    for (std::size_t k = 0; k < 200; ++k) {
        highest = std::max(highest, cells[k]);
        lowest = std::min(lowest, cells[k]);
        elevation.set(static_cast<int>(k) + 1, row, cells[k]);
    }
    extremes.add(highest);
    extremes.add(lowest);
    return true;
}

}  // namespace

std::int16_t viewerCellMetres(std::u32string_view firstFourCharacters) {
    const std::u32string_view& f = firstFourCharacters;
    // Nearly every field of a sheet starts with four digits.
    if (f.size() == 4 && isDigit(f[0]) && isDigit(f[1]) && isDigit(f[2]) && isDigit(f[3])) {
        return static_cast<std::int16_t>((f[0] - U'0') * 1000 + (f[1] - U'0') * 100 +
                                         (f[2] - U'0') * 10 + (f[3] - U'0'));
    }
    if (f.size() <= 4) {
        if (auto metres = wholeCellMetres(f)) {
            return *metres;
        }
    }
    auto metres = roundHalfEven<std::int16_t>(parseLeadingNumber(firstFourCharacters));
    return metres < 0 ? kNoData : metres;
}

namespace {

// The cells of the rows, row by row, and a sheet made of them once every record is there.
class CellDecoder {
  public:
    CellDecoder() : sheet_(std::make_unique<ViewerSheet>()) {}

    void decode(int record, const std::u32string& text) {
        if (record >= 1 && record <= 200 && !decodeRow(text, record, sheet_->elevation, extremes_))
            [[unlikely]] {
            failed_ = true;
        }
    }

    std::unique_ptr<ViewerSheet> finish(SheetRecords records, const std::string& fileName) {
        sheet_->records = std::move(records);
        try {
            sheet_->header = decodeHeader(sheet_->records[0]);
        } catch (const NumberOverflow&) {
            throw SheetError(
                fileName + "\n" +
                wording::translate("sheet", "1行目（見出し）の座標が範囲を超えています"));
        }
        if (failed_) [[unlikely]] {
            failColumnByColumn(fileName);
        }
        sheet_->maxHeightText = extremes_.maxHeightText();
        sheet_->minHeightText = extremes_.minHeightText();
        return std::move(sheet_);
    }

  private:
    // The message names the first field that fails column by column, as the loaders have always
    // read the sheet.
    [[noreturn]] void failColumnByColumn(const std::string& fileName) const {
        for (int column = 1; column <= 200; ++column) {
            for (int row = 1; row <= 200; ++row) {
                std::u32string_view field = cellText(sheet_->records, column, row);
                try {
                    viewerCellMetres(field);
                } catch (const NumberOverflow&) {
                    throw SheetError(
                        fileName + "\n" +
                        wording::fill(
                            wording::translate("sheet",
                                               "%1行目の%2番目の値「%3」が範囲を超えています"),
                            {std::to_string(row + 1), std::to_string(column), toUtf8(field)}));
                }
            }
        }
        throw SheetError(fileName);  // not reached: a row failed, so one of its fields does
    }

    std::unique_ptr<ViewerSheet> sheet_;
    ExtremesFinder extremes_;
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<ViewerSheet> decodeViewerSheet(SheetRecords records, const std::string& fileName) {
    CellDecoder decoder;
    for (int row = 1; row <= 200; ++row) {
        decoder.decode(row, records[row]);
    }
    return decoder.finish(std::move(records), fileName);
}

std::unique_ptr<ViewerSheet> readViewerSheet(const std::filesystem::path& path) {
    CellDecoder decoder;
    SheetRecords records = readSheetRecords(
        path, [&](int record, const std::u32string& text) { decoder.decode(record, text); });
    return decoder.finish(std::move(records), displayPath(path));
}

}  // namespace sheet
