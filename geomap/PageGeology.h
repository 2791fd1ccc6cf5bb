#pragma once

#include <optional>

#include "geology/GridFrame.h"
#include "geomap/GeologicalMap.h"
#include "geomap/MapDrawing.h"
#include "handouts/GeologicalMap.h"
#include "sheet/ElevationGrid.h"

namespace geomap {

// A geological map as a page and a block draw it: every cell in the unit the map gives its
// ground, the ground below in the units of the events there, the contacts and faults where they
// meet the ground, each entry's attitude symbol, and the structure contours of one contact. The
// map stays laid in its own frame (the ground's, or the window's square cells), whatever frame
// the page stands in.
class PageGeology : public handouts::GeologicalMap {
  public:
    // `contoured`: the contact (the base of units()[k]) the structure contours are drawn on.
    PageGeology(geomap::GeologicalMap map, const sheet::ElevationGrid& ground,
                const geology::GridFrame& frame, geo::CellSize cellSize, std::size_t contoured = 0);

    const std::vector<handouts::Unit>& units() const override { return units_; }
    handouts::PointUnit cellUnit(int column, int row) const override;
    handouts::PointUnit unitAt(double x, double y, double height) const override;
    std::vector<handouts::MapLine> lines() const override;
    std::vector<handouts::AttitudeMark> attitudes() const override;
    std::vector<handouts::StructureContour> structureContours(double interval, double lowest,
                                                              double highest) const override;

  private:
    geomap::GeologicalMap map_;
    geology::GridFrame frame_;
    MapDrawing drawing_;
    std::size_t contoured_;
    std::vector<handouts::Unit> units_;
};

}  // namespace geomap
