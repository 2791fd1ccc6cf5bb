// Any bytes, read as the viewers read a sheet: either a clear SheetError or a sheet whose
// values keep the promises the drawings rely on.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "sheet/SheetRecords.h"
#include "sheet/ViewerSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        auto sheet = sheet::decodeViewerSheet(sheet::readSheetRecords(in, "fuzz"), "fuzz");
        long highest = std::stol(sheet->maxHeightText);
        long lowest = std::stol(sheet->minHeightText);
        for (int column = 1; column <= 200; ++column) {
            for (int row = 1; row <= 200; ++row) {
                int metres = sheet->elevation.at(column, row);
                if (metres < -1 || metres > highest || (metres >= 0 && metres < lowest)) {
                    std::abort();
                }
            }
        }
        if (lowest < 0 || lowest > 4000 || highest < 0) {
            std::abort();
        }
    } catch (const sheet::SheetError&) {
    }
    return 0;
}
