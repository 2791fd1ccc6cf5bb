#pragma once

#include "cutfiles/CardGeology.h"
#include "geology/GridFrame.h"
#include "geomap/GeologicalMap.h"

namespace cutfiles {

// A geological map as the cards carry it: its units in their colours and, on the top of every
// card, the unit the map puts at each cell's centre at the card's height, with the lines where
// the contacts and the faults cross that height, each where the map has it (worn away by an
// unconformity, cut off by an older contact, covered by younger units, moved by the faults).
// The map is laid in `frame`, the cards' own: the ground's, or the window's square cells.
CardGeology mapGeology(const geomap::GeologicalMap& map, const geology::GridFrame& frame);

}  // namespace cutfiles
