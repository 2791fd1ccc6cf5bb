#pragma once

#include <vector>

#include "cutfiles/ModelLayout.h"
#include "cutfiles/Outlines.h"

namespace cutfiles {

// How far a smooth outline strays from the contour it follows, on the card: well under a
// laser's kerf.
inline constexpr double kSmoothToleranceMm = 0.05;

// The ground as a surface over the sheet: through the cell centres, and out to the sheet's
// edges at the edge cells' heights, each square between four centres cut into four triangles
// at its middle, which stands at the mean of the four. Over each triangle the height is linear,
// so the ground at or above a height is a region bounded by closed lines, and the region of a
// higher height always lies within that of a lower one. A cell without data stands lower than
// the lowest layer.
class GroundSurface {
  public:
    explicit GroundSurface(const sheet::ElevationGrid& elevation, double belowEveryLayer);

    // The closed lines along which the surface passes `height`, in cells (x east, y south), each
    // with the ground at or above it on its right, as drawn with y down.
    std::vector<std::vector<MmPoint>> contours(double height) const;

  private:
    double value(int i, int j) const;  // lattice point, 0 to 201 each way

    std::vector<double> values_;  // 202 x 202
};

// Every layer's outline along the surface's contour at its lower bound, simplified within
// kSmoothToleranceMm, each layer within the one below it. Pieces and holes follow the staircase
// cut of the layer: an island left out of it is left out here, and a hole filled there is
// filled here.
std::vector<std::vector<Outline>> smoothOutlines(const SheetModel& sheet, const Material& material,
                                                 const std::vector<Layer>& layers);

}  // namespace cutfiles
