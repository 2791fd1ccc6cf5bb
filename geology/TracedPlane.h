#pragma once

#include <optional>

#include "geology/BedSequence.h"
#include "sheet/CellGrid.h"
#include "sheet/ElevationGrid.h"

namespace geology {

// A plane's height above every cell, indexed like the elevations.
using PlaneHeights = sheet::CellGrid<double, 251>;

// A plane traced over a sheet's ground: the heights the trace computed and the cosine of the dip
// the trace divided by. Beds and faces are measured from these, so a sequence lies exactly on the
// traced plane.
struct TracedPlane {
    const sheet::ElevationGrid& ground;
    const PlaneHeights& heights;
    double cosDip;

    // The cells the trace marks: those with data whose ground lies at or above the plane.
    bool atOrAbove(int column, int row) const {
        const std::int16_t g = ground.at(column, row);
        return heights.at(column, row) <= g && g >= 0;
    }

    // The bed of the sequence the ground of the cell lies in; none for a cell without data or
    // outside the sequence.
    std::optional<int> bedOf(const BedSequence& beds, int column, int row) const {
        const std::int16_t g = ground.at(column, row);
        if (g < 0 || beds.thicknesses.empty()) {
            return std::nullopt;
        }
        return bedAt(normalDistance(g - heights.at(column, row), cosDip), beds);
    }

    // The height of a face `face` metres from the plane along its normal, above a cell.
    double faceHeight(double face, int column, int row) const {
        return heights.at(column, row) + face / cosDip;
    }
};

}  // namespace geology
