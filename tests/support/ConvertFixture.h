#pragma once

#include <string>
#include <vector>

#include "DemFixture.h"
#include "SheetConversion.h"
#include "SheetRecords.h"

namespace fixture {

// The tiles of the files, read as the converter reads them, named file1.xml, file2.xml, ...
convert::TileSet tilesOf(const std::vector<DemBuilder>& files);

// The sheet written to a fresh folder and read back as the viewers read it.
sheet::SheetRecords writtenAndRead(const convert::ConvertedSheet& made);

// The five characters of cell (column, row), both from 1, as the file holds them.
std::string fieldOf(const sheet::SheetRecords& records, int column, int row);

}  // namespace fixture
