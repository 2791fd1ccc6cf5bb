/*
 * Reads a sheet as the viewers do and puts both warnings on `err` before handing it over; a
 * refused file throws first, so it gives no warnings.
 */
#include "memtool/SheetOpening.h"

#include "memtool/SheetInfo.h"

namespace memtool {

std::unique_ptr<sheet::ViewerSheet> openSheet(const std::filesystem::path& path, bool enlarged,
                                              std::ostream& err) {
    auto sheet = sheet::readViewerSheet(path);
    warnOfShortRecords(path, sheet->shortRecords, err);
    warnOfEnlargedName(path, enlarged, err);
    return sheet;
}

}  // namespace memtool
