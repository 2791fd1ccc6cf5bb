// Any bytes, read as nobex reads a sheet: either a clear SheetError or a sheet whose values keep
// the promises the overview relies on, and whose header and row prefixes can be written back,
// since every enlarged sheet carries them.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "enlargement/SourceSheet.h"
#include "sheet/Cp932.h"
#include "sheet/SheetRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        auto sheet = enlargement::decodeSourceSheet(sheet::readSheetRecords(in, "fuzz"), "fuzz");
        long highest = std::stol(sheet->maxHeightText);
        long lowest = std::stol(sheet->minHeightText);
        for (int row = 1; row <= 200; ++row) {
            for (int column = 1; column <= 200; ++column) {
                int metres = sheet->grid.at(row, column);
                if (metres < -32768 || metres > highest || (metres >= 1 && metres < lowest)) {
                    std::abort();
                }
            }
            if (!sheet::encodeCp932(sheet::charactersAt(sheet->records[row], 1, 9))) {
                std::abort();
            }
        }
        if (lowest < 0 || lowest > 4000 || highest < 0 || sheet->placeName.size() > 30 ||
            !sheet::encodeCp932(sheet->records[0])) {
            std::abort();
        }
    } catch (const sheet::SheetError&) {
    }
    return 0;
}
