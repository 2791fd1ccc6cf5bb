/*
 * Works out where the sheet in use lies on the earth and records it beside a saved picture.
 * mapPlacement feeds the header fields copied from the state to geo::placementOf, and
 * georeferencePicture writes a world file from the result or tells the user when there is no
 * placement.
 */
#include "geo/MapPlacement.h"
#include "sheet/EnlargedName.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

sheet::SheetHeader Form1::headerInUse() const {
    const ViewerState& s = *state_;
    sheet::SheetHeader header;
    header.placeName = s.placeName;
    header.cellSpacingLon = s.cellSpacingLon;
    header.cellSpacingLat = s.cellSpacingLat;
    header.westLongitude = s.westLongitude;
    header.southLatitude = s.southLatitude;
    header.eastLongitude = s.eastLongitude;
    header.northLatitude = s.northLatitude;
    return header;
}

std::optional<geo::MapPlacement> Form1::mapPlacement() const {
    const ViewerState& s = *state_;
    // Either the setting or the sheet itself can mark it as enlarged; the path is examined only
    // when the setting is off.
    const bool enlarged = params_.viewsEnlargedSheets ||
                          sheet::mayBeEnlargedSheet(s.sheetInUsePath, s.sheetInWholeMetres);
    return geo::placementOf(headerInUse(), s.sheetInUsePath, enlarged, std::nullopt, sheetDatum_);
}

void Form1::georeferencePicture(const std::string& picture,
                                const std::optional<geo::MapPlacement>& placement) {
    if (placement) {
        geo::writeMapWorldFile(picture, *placement);
    } else {
        services_.messageBox(wording::translate("geo", geo::kNoWindowNote), ui::MessageButtons::ok,
                             false, ui::MessageTitle::none());
    }
}

}  // namespace viewer
