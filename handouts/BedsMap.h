#pragma once

#include <memory>

#include "geology/BedSequence.h"
#include "geology/GridFrame.h"
#include "geology/Plane.h"
#include "geology/TracedPlane.h"
#include "handouts/GeologicalMap.h"
#include "sheet/ElevationGrid.h"

namespace handouts {

// A plane traced over the sheet, with beds laid on it or without: the beds are the units, each
// face an outcrop line; a plane alone divides the ground above it from the ground below. The
// cells are those the window's beds colour, measured against the traced heights.
class BedsMap : public GeologicalMap {
  public:
    // `names` gives a unit's name from its Japanese source (the page's language).
    BedsMap(const sheet::ElevationGrid& ground, const geology::Plane& plane,
            const geology::GridFrame& frame, const geology::BedSequence& beds,
            AttitudeMark attitude, const std::function<std::string(const char*)>& say);

    const std::vector<Unit>& units() const override { return units_; }
    PointUnit cellUnit(int column, int row) const override;
    PointUnit unitAt(double x, double y, double height) const override;
    std::vector<MapLine> lines() const override;
    std::vector<AttitudeMark> attitudes() const override { return {attitude_}; }
    std::vector<StructureContour> structureContours(double interval, double lowest,
                                                    double highest) const override;

    const geology::PlaneHeights& heights() const { return *heights_; }

  private:
    int unitOfDistance(double normalDistance) const;
    double planeHeight(double x, double y) const;

    const sheet::ElevationGrid& ground_;
    geology::Plane plane_;
    geology::GridFrame frame_;
    geology::BedSequence beds_;
    AttitudeMark attitude_;
    std::unique_ptr<geology::PlaneHeights> heights_;
    std::vector<Unit> units_;
};

}  // namespace handouts
