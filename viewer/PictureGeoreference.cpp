#include "geo/MapPlacement.h"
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

std::optional<geo::MapPlacement> Form1::picturePlacement() const {
    return geo::placementOf(headerInUse(), state_->sheetInUsePath, params_.viewsEnlargedSheets,
                            std::nullopt, std::nullopt);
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
