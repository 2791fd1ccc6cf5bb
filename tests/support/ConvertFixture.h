#pragma once

#include <string>
#include <vector>

#include "DemFixture.h"
#include "convert/SheetConversion.h"
#include "sheet/SheetRecords.h"

namespace fixture {

// The tiles of the files, read as the converter reads them, named file1.xml, file2.xml, ...
convert::TileSet tilesOf(const std::vector<DemBuilder>& files);

// The sheet written to a fresh folder and read back as the viewers read it.
sheet::SheetRecords writtenAndRead(const convert::ConvertedSheet& made);

// What the real memtool-convert did with a command line.
struct ConverterRun {
    int exitStatus = -1;  // -1 when a signal ended it
    int signal = 0;
    std::string out;
    std::string err;
    long peakKilobytes = 0;  // the most memory the child held at once (its peak resident size)
};

// Runs the memtool-convert binary as `memtool convert ARGUMENTS...` in a child process. Outside
// the sanitizer build the child's address space is limited to TOLMAR_ADDRESS_LIMIT_MB, so that
// a conversion that asks for too much memory fails instead of taking the machine's.
ConverterRun runConverter(const std::vector<std::string>& arguments);

// The five characters of cell (column, row), both from 1, as the file holds them.
std::string fieldOf(const sheet::SheetRecords& records, int column, int row);

}  // namespace fixture
