#pragma once

#include <optional>
#include <vector>

#include "geology/GridFrame.h"
#include "geology/Plane.h"
#include "profiles/SectionLine.h"
#include "profiles/SectionSamples.h"
#include "sheet/ElevationGrid.h"

namespace profiles {

// A section along a straight line of the sheet measured on the ground. The line runs between
// two positions of the grid, in cells east of the west edge and south of the north edge, both on
// the sheet. It is sampled about once a cell, both ends included: each sample takes the ground of
// the cell the line passes through there, its distance from the start in the frame, and the
// plane's height at the very point of the line.
struct GroundLine {
    double fromX, fromY;
    double toX, toY;
};

std::vector<SectionSample> groundSamples(const GroundLine& line, const sheet::ElevationGrid& ground,
                                         const geology::GridFrame& frame,
                                         const std::optional<geology::Plane>& plane);

// The line's length in the frame, metres, and its bearing from the frame's north at its start,
// degrees clockwise.
double groundLength(const GroundLine& line, const geology::GridFrame& frame);
double gridBearing(const GroundLine& line, const geology::GridFrame& frame);

// The section window's line as a line of the grid, over the cells it samples: the window counts
// cell c at c, where the grid has the cell's centre at c - 1/2. It runs the window's whole extent,
// one cell past its last sample.
GroundLine windowLine(const SectionLine& line);

}  // namespace profiles
