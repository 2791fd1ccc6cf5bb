#pragma once

#include "geo/MapPlacement.h"
#include "geo/OutcropGeoJson.h"
#include "geo/TraceLayers.h"

namespace viewer {

class Form1;

// 露頭線をGeoJSONで保存: the traced plane's outcrop lines, the ground above it and the beds laid on
// it as GeoJSON for a GIS, a file each (NAME.geojson, NAME_areas.geojson, NAME_beds.geojson).
class TraceSave {
  public:
    explicit TraceSave(Form1& form) : form_(form) {}

    void click();
    // The plane as the boxes show it.
    geo::PlaneAttributes attributes() const;
    // What every feature of the files carries: the traced plane's attitude on the ground, where
    // the sheet's cells really stand, beside the attitude the boxes show on the window's square
    // cells.
    geo::Properties properties(const geo::MapPlacement& placement) const;

  private:
    Form1& form_;
};

}  // namespace viewer
