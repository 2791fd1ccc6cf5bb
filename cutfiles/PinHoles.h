#pragma once

#include <vector>

#include "cutfiles/ModelLayout.h"

namespace cutfiles {

inline constexpr double kPinDiameterMm = 2.0;
// Card left standing all round a pin hole, so that the hole does not tear out of its piece.
inline constexpr double kPinRimMm = 3.0;

// A hole for an alignment pin through the stack, at the same place on every card: `inLayer[L-1]`
// says whether layer L holds it with card all round it.
struct PinHole {
    double xMm;
    double yMm;
    std::vector<bool> inLayer;
};

// Two pins far apart through as many of the lowest layers as allow it, each where the card,
// as `cards` holds it cell by cell from the bottom up, stands all round the hole and its rim;
// none on a sheet whose bottom card is too small to hold one.
std::vector<PinHole> placePinHoles(const std::vector<CellMask>& cards, CellMm cellMm);

}  // namespace cutfiles
