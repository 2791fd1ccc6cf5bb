/*
 * Finds the extent and datum of a sheet's map and writes the world file for its picture from them.
 */
#include "geo/MapPlacement.h"

#include "geo/DatumSidecar.h"
#include "geo/WorldFile.h"

namespace geo {

std::optional<MapPlacement> placementOf(const sheet::SheetHeader& header,
                                        const std::filesystem::path& sheet, bool enlarged,
                                        std::optional<WindowCorner> corner,
                                        std::optional<Datum> datum) {
    // A corner given for a sheet that is not enlarged is ignored.
    if (!enlarged) {
        return MapPlacement{extentOfSheet(header), datumOfSheet(sheet, datum)};
    }
    if (!corner) {
        corner = windowCornerInName(sheet);
    }
    // Returning before datumOfSheet means a sidecar is not read, and cannot throw, when the place
    // is unknown.
    if (!corner) {
        return std::nullopt;
    }
    return MapPlacement{extentOfWindow(header, *corner), datumOfSheet(sheet, datum)};
}

void writeMapWorldFile(const std::filesystem::path& picture, const MapPlacement& placement) {
    writeWorldFile(picture, placement.extent, placement.datum, kMapPixels, kMapPixels);
}

}  // namespace geo
