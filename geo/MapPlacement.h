#pragma once

#include <filesystem>
#include <optional>

#include "geo/Datum.h"
#include "geo/SheetExtent.h"
#include "wording/Translation.h"

namespace geo {

// Where a viewer's map of a sheet lies on the ground: its 400 × 400 pixels, two a cell, span the
// extent; the legend and scale bar below them lie outside it.
struct MapPlacement {
    GeoExtent extent;
    Datum datum;
};
inline constexpr int kMapPixels = 400;

// A 50 m sheet lies where its header says. An enlarged sheet covers its nobex window: the corner
// given, or else the one in its name; without either its place is unknown and there is none.
// The datum is the one given, else the sheet's sidecar's, else the old sheets' (the sidecar
// may throw, naming itself).
std::optional<MapPlacement> placementOf(const sheet::SheetHeader& header,
                                        const std::filesystem::path& sheet, bool enlarged,
                                        std::optional<WindowCorner> corner,
                                        std::optional<Datum> datum);

// The world file and coordinate system beside a map picture.
void writeMapWorldFile(const std::filesystem::path& picture, const MapPlacement& placement);

// What the user is told when an enlarged sheet's picture gets no world file; shown through
// wording::translate("geo", kNoWindowNote).
inline constexpr const char* kNoWindowNote = WORDING_NOOP(
    "geo",
    "拡大図の範囲がファイル名（コード_X_Y.mem）からわからないので、ワールドファイルは書きません");

}  // namespace geo
