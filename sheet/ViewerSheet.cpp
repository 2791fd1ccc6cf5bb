#include "sheet/ViewerSheet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <type_traits>

#include "sheet/Cp932.h"
#include "sheet/Extremes.h"
#include "sheet/NumberRules.h"
#include "wording/Translation.h"

namespace sheet {

namespace {

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// A character's distance from '0', more than 9 for any other character.
template <typename Char>
std::uint32_t fromDigitZero(Char c) {
    return static_cast<std::make_unsigned_t<Char>>(c - Char('0'));
}

// The number four digits spell.
template <typename Char>
std::int16_t fourDigits(const Char* f) {
    if constexpr (sizeof(Char) == 1 && std::endian::native == std::endian::little) {
        // The four in one word, the first in its lowest byte: the tens of each pair added to
        // its units, then the hundreds of the first pair to the second: two multiplications
        // where there would be four.
        std::uint32_t word;
        std::memcpy(&word, f, sizeof word);
        word -= 0x30303030u;
        word = (word * 10 + (word >> 8)) & 0x00FF00FFu;
        word = (word * 100 + (word >> 16)) & 0xFFFFu;
        return static_cast<std::int16_t>(word);
    } else {
        return static_cast<std::int16_t>(fromDigitZero(f[0]) * 1000 + fromDigitZero(f[1]) * 100 +
                                         fromDigitZero(f[2]) * 10 + fromDigitZero(f[3]));
    }
}

// The cells of a whole record when every field starts with four digits, as nearly all do: read
// without a branch, so the compiler can read several at once. False, the cells undefined,
// otherwise.
template <typename Char>
bool fourDigitRow(std::basic_string_view<Char> record, std::array<std::int16_t, 200>& cells) {
    if (record.size() < kRowRecordLength) {
        return false;
    }
    // Most records are digits from the first field to the last, tenths included: one test of
    // all their characters, which runs several at a time, then the fields without a test.
    const Char* fields = record.data() + 9;
    std::uint32_t anyNotDigit = 0;
    for (std::size_t k = 0; k < 200 * 5; ++k) {
        anyNotDigit |= static_cast<std::uint32_t>(fromDigitZero(fields[k]) > 9);
    }
    if (anyNotDigit == 0) {
        for (std::size_t k = 0; k < 200; ++k) {
            cells[k] = fourDigits(fields + 5 * k);
        }
        return true;
    }
    const Char* field = fields;
    std::uint32_t notDigits = 0;
    for (std::size_t k = 0; k < 200; ++k, field += 5) {
        const std::uint32_t d0 = fromDigitZero(field[0]), d1 = fromDigitZero(field[1]),
                            d2 = fromDigitZero(field[2]), d3 = fromDigitZero(field[3]);
        notDigits |= static_cast<std::uint32_t>(d0 > 9) | (d1 > 9) | (d2 > 9) | (d3 > 9);
        cells[k] = static_cast<std::int16_t>(d0 * 1000 + d1 * 100 + d2 * 10 + d3);
    }
    return notDigits == 0;
}

// The cells of one row record, west to east; the column of the first field that cannot be read,
// if one cannot.
template <typename Char>
std::optional<int> readRowCells(std::basic_string_view<Char> record,
                                std::array<std::int16_t, 200>& cells) {
    if (fourDigitRow(record, cells)) [[likely]] {
        return std::nullopt;
    }
    const std::u32string characters(record.begin(), record.end());
    for (int column = 1; column <= 200; ++column) {
        try {
            cells[static_cast<std::size_t>(column - 1)] =
                viewerCellMetres(cellText(characters, column));
        } catch (const NumberOverflow&) {
            return column;
        }
    }
    return std::nullopt;
}

// Whether a field with data in the row has tenths: a five-character field that does not start
// with a minus sign (no data) and does not end in 0.
template <typename Char>
bool hasTenths(std::basic_string_view<Char> record) {
    for (std::size_t last = 9 + 4; last < record.size() && last < kRowRecordLength; last += 5) {
        if (record[last - 4] != Char('-') && record[last] != Char('0')) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::int16_t viewerCellMetres(std::u32string_view firstFourCharacters) {
    const std::u32string_view& f = firstFourCharacters;
    // Nearly every field of a sheet starts with four digits.
    if (f.size() == 4 && isDigit(f[0]) && isDigit(f[1]) && isDigit(f[2]) && isDigit(f[3])) {
        return fourDigits(f.data());
    }
    if (f.size() <= 4) {
        // At most four digits fit the cell's integer; "-000" is minus zero, which rounds to 0 m
        // and is data.
        if (auto metres = parseWholeNumber(f)) {
            return *metres < 0 ? kNoData : static_cast<std::int16_t>(*metres);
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

    void decode(int record, ReadRecord& read) {
        if (record == 0) {
            sheet_->headerRecord = read.takeCharacters();
            return;
        }
        if (read.isShortRow()) {
            sheet_->shortRecords.push_back(record);
        }
        std::array<std::int16_t, 200> cells;
        const std::optional<int> failedColumn =
            read.characters ? readRowCells(std::u32string_view(*read.characters), cells)
                            : readRowCells(read.bytes, cells);
        if (failedColumn) [[unlikely]] {
            noteFailure(record, *failedColumn, read);
            return;
        }
        // The extremes of a row's highest and lowest cells are those of all its cells.
        std::int16_t highest = cells[0], lowest = cells[0];
        for (std::size_t k = 0; k < 200; ++k) {
            highest = std::max(highest, cells[k]);
            lowest = std::min(lowest, cells[k]);
            sheet_->elevation.set(static_cast<int>(k) + 1, record, cells[k]);
        }
        extremes_.add(highest);
        extremes_.add(lowest);
        aboveZero_ = aboveZero_ || highest > 0;
        if (!tenths_) {
            tenths_ = read.characters ? hasTenths(std::u32string_view(*read.characters))
                                      : hasTenths(read.bytes);
        }
    }

    std::unique_ptr<ViewerSheet> finish(const std::string& fileName) {
        try {
            sheet_->header = decodeHeader(sheet_->headerRecord);
        } catch (const NumberOverflow&) {
            throw SheetError(
                fileName + "\n" +
                wording::translate("sheet", "1行目（見出し）の座標が範囲を超えています"));
        }
        if (failure_) [[unlikely]] {
            failAtFirstField(fileName);
        }
        sheet_->maxHeightText = extremes_.maxHeightText();
        sheet_->minHeightText = extremes_.minHeightText();
        sheet_->inWholeMetres = aboveZero_ && !tenths_;
        return std::move(sheet_);
    }

  private:
    struct FieldFailure {
        int row;
        int column;
        std::string text;
    };

    // The message names the first field that fails column by column, as the loaders have always
    // read the sheet: of the rows that fail, the one failing in the westmost column, the
    // northmost of those. Rows come north to south.
    void noteFailure(int row, int column, ReadRecord& read) {
        if (!failure_ || column < failure_->column) {
            const std::u32string characters = read.takeCharacters();
            failure_ = FieldFailure{row, column, toUtf8(cellText(characters, column))};
        }
    }

    [[noreturn]] void failAtFirstField(const std::string& fileName) const {
        throw SheetError(fileName + "\n" +
                         wording::fill(wording::translate(
                                           "sheet", "%1行目の%2番目の値「%3」が範囲を超えています"),
                                       {std::to_string(failure_->row + 1),
                                        std::to_string(failure_->column), failure_->text}));
    }

    std::unique_ptr<ViewerSheet> sheet_;
    ExtremesFinder extremes_;
    std::optional<FieldFailure> failure_;
    bool aboveZero_ = false;
    bool tenths_ = false;
};

}  // namespace

std::unique_ptr<ViewerSheet> decodeViewerSheet(SheetRecords records, const std::string& fileName) {
    CellDecoder decoder;
    for (int record = 0; record <= 200; ++record) {
        ReadRecord read{{}, &records[record]};
        decoder.decode(record, read);
    }
    return decoder.finish(fileName);
}

std::unique_ptr<ViewerSheet> readViewerSheet(const std::filesystem::path& path) {
    CellDecoder decoder;
    visitSheetRecords(path, [&](int record, ReadRecord& read) { decoder.decode(record, read); });
    return decoder.finish(displayPath(path));
}

}  // namespace sheet
