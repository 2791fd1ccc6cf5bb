#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "geo/TraceLayers.h"
#include "geo/TraceVectors.h"
#include "geology/BedSequence.h"
#include "geology/TracedPlane.h"
#include "maps/PlaneFigures.h"
#include "memtool/GroundPlanes.h"
#include "memtool/SheetFrame.h"
#include "sheet/ViewerSheet.h"

namespace memtool {

// A geological plane as a command line gives it: in numbers at a point, or three points of a
// contact, with beds laid on it.
struct PlaneOptions {
    std::string at;  // "X,Y": the reference point
    std::string strike;
    std::string dip;
    // In place of --at, --strike and --dip: three points of a contact, "X,Y" in map pixels for
    // the ground's elevation there, or "X,Y,Z" with a stated one.
    std::vector<std::string> threePoints;
    std::string beds;  // "20,35,50": true thicknesses laid on the plane
    bool bedsDownward = false;

    bool given() const {
        return !at.empty() || !strike.empty() || !dip.empty() || !threePoints.empty();
    }
};

// --at, --strike, --dip, --three-points, --beds and --beds-downward, as every command that
// lays a plane takes them.
void addPlaneOptions(CLI::App& command, PlaneOptions& options);

// Either a plane in numbers at a point, or three points of it, their texts read, and the beds:
// checked before the sheet is read. Throws UsageError, saying what `command` wants.
geology::BedSequence checkPlaneOptions(const PlaneOptions& options, const char* command);

// The plane on the ground: the stated attitude at the named cell, or the plane through the three
// points, which is told on `out`. Throws UsageError for a plane that cannot be laid there.
GroundPlane groundPlaneOf(const sheet::ViewerSheet& sheet, const PlaneOptions& options,
                          const SheetFrame& frame, std::ostream& out);

// What a trace gives the picture and the files: the plane's heights over the sheet, its marks
// on the map and the attributes its features carry.
struct Trace {
    std::unique_ptr<geology::PlaneHeights> heights = std::make_unique<geology::PlaneHeights>();
    double cosDip = 1;
    maps::TracedFigures figures;
    // The window's arithmetic: the attributes its files always carried.
    geo::PlaneAttributes attributes;
    // On the ground: the attitude as stated or found, from true north, and where the plane is
    // referred to.
    geo::Properties properties;
    geo::SheetPoint reference{0, 0};
};

// The plane traced over the sheet: on the window's square cells with its arithmetic, as its
// outcrop and three-point tools trace it, when the frame is nominal; else on the ground, the
// stated attitude at the named cell or the plane through the three points, which is told on
// `out`. Throws UsageError for a plane that cannot be laid there.
Trace traceOf(const sheet::ViewerSheet& sheet, const PlaneOptions& options, bool enlarged,
              const SheetFrame& frame, std::ostream& out);

}  // namespace memtool
