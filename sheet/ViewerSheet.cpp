#include "ViewerSheet.h"

#include "Cp932.h"
#include "Extremes.h"
#include "NumberRules.h"

namespace sheet {

namespace {

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

}  // namespace

std::int16_t viewerCellMetres(std::u32string_view firstFourCharacters) {
    // Nearly every field of a sheet starts with four digits. Read directly they give the number
    // the general reader would, in a fraction of its time, and a sheet has 40,000 of them.
    const std::u32string_view& f = firstFourCharacters;
    if (f.size() == 4 && isDigit(f[0]) && isDigit(f[1]) && isDigit(f[2]) && isDigit(f[3])) {
        return static_cast<std::int16_t>((f[0] - U'0') * 1000 + (f[1] - U'0') * 100 +
                                         (f[2] - U'0') * 10 + (f[3] - U'0'));
    }
    auto metres = roundHalfEven<std::int16_t>(parseLeadingNumber(firstFourCharacters));
    return metres < 0 ? kNoData : metres;
}

std::unique_ptr<ViewerSheet> decodeViewerSheet(SheetRecords records, const std::string& fileName) {
    auto sheet = std::make_unique<ViewerSheet>();
    sheet->records = std::move(records);
    try {
        sheet->header = decodeHeader(sheet->records[0]);
    } catch (const NumberOverflow&) {
        throw SheetError(fileName + "\n1行目（見出し）の座標が範囲を超えています");
    }
    ExtremesFinder extremes;
    for (int column = 1; column <= 200; ++column) {
        for (int row = 1; row <= 200; ++row) {
            std::u32string_view field = charactersAt(sheet->records[row], 10 + 5 * (column - 1), 4);
            CellText& text = sheet->cellTexts->at(column, row);
            text.length = static_cast<std::uint8_t>(field.size());
            for (std::uint8_t k = 0; k < text.length; ++k) {
                text.characters[k] = field[k];
            }
            std::int16_t metres;
            try {
                metres = viewerCellMetres(field);
            } catch (const NumberOverflow&) {
                throw SheetError(fileName + "\n" + std::to_string(row + 1) + "行目の" +
                                 std::to_string(column) + "番目の値「" + toUtf8(field) +
                                 "」が範囲を超えています");
            }
            sheet->elevation.set(column, row, metres);
            extremes.add(metres);
        }
    }
    sheet->maxHeightText = extremes.maxHeightText();
    sheet->minHeightText = extremes.minHeightText();
    return sheet;
}

}  // namespace sheet
