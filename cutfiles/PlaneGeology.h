#pragma once

#include "cutfiles/CardGeology.h"
#include "cutfiles/LayerText.h"
#include "geology/BedSequence.h"
#include "geology/TracedPlane.h"

namespace cutfiles {

// A traced plane and the beds laid on it as the cards carry them: each bed a unit in its
// colour on the map, named by its number from the plane, and on the top of every card the line
// where the plane crosses the card's height, with those of the beds' faces. The plane's heights
// are taken as the trace computed them, cell by cell, so the cards follow the plane on the map.
CardGeology planeGeology(const geology::TracedPlane& plane, const geology::BedSequence& beds,
                         FileLanguage language);

}  // namespace cutfiles
