/*
 * Takes converter tests through whole round trips: built DEM files become tiles, a converted sheet
 * is written and read back, and the converter binary runs in a child with its output and memory
 * use collected.
 */
#include "ConvertFixture.h"

#include <sys/resource.h>

#include "ChildProcess.h"
#include "SheetFixture.h"
#include "convert/DemReader.h"
#include "convert/SheetFile.h"
#include "sheet/Cp932.h"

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

ConverterRun runConverter(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{TOLMAR_MEMTOOL_CONVERT, "convert"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const ProgramRun run = runProgram(command, freshFolder("run"), [] {
#ifdef TOLMAR_ADDRESS_LIMIT_MB
        const rlim_t limit = static_cast<rlim_t>(TOLMAR_ADDRESS_LIMIT_MB) << 20;
        // Soft and hard limit are equal, so an unprivileged converter cannot raise its own; the
        // shift by 20 turns megabytes into bytes.
        const rlimit addressSpace{limit, limit};
        setrlimit(RLIMIT_AS, &addressSpace);
#endif
    });
    return {run.end.exitStatus, run.end.signal, run.out, run.err, run.end.peakKilobytes};
}

std::string fieldOf(const sheet::SheetRecords& records, int column, int row) {
    // Cells are five characters wide after the record's first ten: column 1 starts at 10, column 3
    // at 20. The row indexes the records unshifted, so row 1 is records[1].
    return sheet::toUtf8(sheet::charactersAt(records[row], 10 + 5 * (column - 1), 5));
}

}  // namespace fixture
