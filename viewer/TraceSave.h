#pragma once

#include "geo/OutcropGeoJson.h"

namespace viewer {

class Form1;

// 露頭線をGeoJSONで保存: the traced plane's outcrop lines, the ground above it and the beds laid on
// it as GeoJSON for a GIS, a file each (NAME.geojson, NAME_areas.geojson, NAME_beds.geojson).
class TraceSave {
  public:
    explicit TraceSave(Form1& form) : form_(form) {}

    void click();
    // The plane as the boxes show it, which every feature of the file carries.
    geo::PlaneAttributes attributes() const;

  private:
    Form1& form_;
};

}  // namespace viewer
