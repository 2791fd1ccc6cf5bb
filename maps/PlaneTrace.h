#pragma once

#include "geology/BedSequence.h"
#include "geology/TracedPlane.h"
#include "maps/PlaneFigures.h"
#include "ui/Canvas.h"

namespace maps {

// Inverts, in the map's draw mode, the 2 x 2 box of every cell the trace marks (ground at or
// above the plane), one pixel right of and below the cell's own pixels, as the trace's boxes
// lie. The same call undoes it in `invert` mode, as long as the plane and the ground are the
// same.
void invertCellsAtOrAbovePlane(ui::Canvas& map, const geology::TracedPlane& plane);

// What the outcrop tool's trace of a plane leaves on the map: its figures, and the cells at or
// above it inverted; the map is left in `invert` mode, as the trace leaves it.
void drawTrace(ui::Canvas& map, const TracedFigures& figures, const geology::TracedPlane& plane);

// Paints the beds of the sequence laid on the traced plane, each cell's box in its bed's colour,
// and the faces between them, the plane itself included, as lines between cell centres; in
// `copyPen`, whatever the map's mode, which it keeps.
void paintBeds(ui::Canvas& map, const geology::TracedPlane& plane,
               const geology::BedSequence& beds);

}  // namespace maps
