/*
 * Settles whether a sheet is placed as an enlarged one, then leaves the placing itself to
 * geo::placementOf.
 */
#include "memtool/SheetPlacement.h"

#include "sheet/EnlargedName.h"

namespace memtool {

std::optional<geo::MapPlacement> sheetPlacement(const sheet::ViewerSheet& read,
                                                const std::filesystem::path& sheet, bool enlarged,
                                                std::optional<geo::WindowCorner> corner,
                                                std::optional<geo::Datum> datum) {
    // A false `enlarged` does not settle the matter, it only leaves it to the name and to whether
    // the heights are in whole metres; a true one skips that test.
    const bool placedAsEnlarged =
        enlarged || sheet::mayBeEnlargedSheet(sheet.string(), read.inWholeMetres);
    return geo::placementOf(read.header, sheet, placedAsEnlarged, corner, datum);
}

}  // namespace memtool
