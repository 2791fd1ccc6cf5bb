#pragma once

#include <string>
#include <vector>

#include "geology/AttitudeNotation.h"
#include "geology/Plane.h"
#include "maps/PlaneFigures.h"
#include "memtool/MapPositions.h"
#include "memtool/SheetFrame.h"
#include "sheet/ViewerSheet.h"

namespace memtool {

// A plane a command lays on the ground, in the sheet's frame, with its marks on the map and its
// attitude from true north at its reference point.
struct GroundPlane {
    geology::Plane plane;
    maps::TracedFigures figures;
    MapPosition reference;  // where the plane is referred to, map pixels
    double strike;          // degrees: as given, or the right-hand one of a plane found
    double dipDirection;    // degrees
    double dip;             // degrees
    // As files on the ground write them: as given, or to a tenth of a degree for a plane found.
    geology::AttitudeTexts texts;
};

// The plane of the stated attitude through the centre of the cell `at` names, at the cell's
// elevation. Throws UsageError for a cell off the sheet or without data.
GroundPlane planeAtCell(const sheet::ViewerSheet& sheet, const SheetFrame& frame,
                        const PositionText& at, const geology::Attitude& attitude);

// The plane through three points of a contact, each at its stated elevation or else at the
// ground's there. Throws UsageError for a point off the sheet or on a cell without data when it
// states no elevation, and for points that fix no plane.
GroundPlane planeThroughPoints(const sheet::ViewerSheet& sheet, const SheetFrame& frame,
                               const std::vector<PositionText>& points);

// The plane as a geologist reads it: "strike N18.3°E, dip 29.7°SE (dip direction 108.3°),
// 018.3/29.7 by the right-hand rule".
std::string describePlane(const GroundPlane& plane);

}  // namespace memtool
