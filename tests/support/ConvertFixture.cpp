#include "ConvertFixture.h"

#include "Cp932.h"
#include "DemReader.h"
#include "SheetFile.h"
#include "SheetFixture.h"

namespace fixture {

convert::TileSet tilesOf(const std::vector<DemBuilder>& files) {
    convert::TileSet tiles;
    for (std::size_t i = 0; i < files.size(); ++i) {
        tiles.add(convert::readDemTile(files[i].bytes(), "file" + std::to_string(i + 1) + ".xml"));
    }
    return tiles;
}

sheet::SheetRecords writtenAndRead(const convert::ConvertedSheet& made) {
    return sheet::readSheetRecords(
        convert::writeSheetFile(freshFolder("out"), made.sheet, made.bytes));
}

std::string fieldOf(const sheet::SheetRecords& records, int column, int row) {
    return sheet::toUtf8(sheet::charactersAt(records[row], 10 + 5 * (column - 1), 5));
}

}  // namespace fixture
