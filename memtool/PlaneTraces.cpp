/*
 * Turns the plane options into a trace: the plane's heights over the grid, with the figures and
 * attributes that go with them. checkPlaneOptions is to run first, before the sheet is read; the
 * later functions rely on it, asking only whether three points were given and then parsing the
 * same texts again. traceOf picks windowTrace or groundTrace by the frame, and both fill the
 * heights from a geology::Plane over that frame's grid.
 */
#include "memtool/PlaneTraces.h"

#include <cmath>

#include "geology/AttitudeNotation.h"
#include "maps/OutcropPlane.h"
#include "memtool/CliSupport.h"
#include "memtool/GroundPlanes.h"
#include "memtool/MapPositions.h"
#include "memtool/OptionNumbers.h"
#include "memtool/PlaneArguments.h"
#include "sheet/CellSpacing.h"

namespace memtool {

namespace {

// Either a plane in numbers at a point, or three points of it; the one asked for, checked
// before the sheet is read.
void refuseMixedPlanes(const PlaneOptions& request, const char* command) {
    // One of the three is enough to count, so --dip alone beside --three-points is refused rather
    // than ignored.
    const bool inNumbers = !request.at.empty() || !request.strike.empty() || !request.dip.empty();
    if (!request.threePoints.empty()) {
        if (inNumbers) {
            throw UsageError("--three-points takes the place of --at, --strike and --dip");
        }
        // The option itself expects three, but the count is tested here too, because
        // planeThroughPoints in PlaneArguments indexes three points unchecked.
        if (request.threePoints.size() != 3) {
            throw UsageError("--three-points wants three points X,Y (or X,Y,Z), not " +
                             std::to_string(request.threePoints.size()));
        }
    } else if (request.at.empty() || request.strike.empty() || request.dip.empty()) {
        throw UsageError(std::string(command) +
                         " wants --at, --strike and --dip, or --three-points");
    }
}

// The window's outcrop tool's trace, its square cells and its arithmetic.
Trace windowTrace(const sheet::ViewerSheet& sheet, const PlaneOptions& request, bool enlarged,
                  const SheetFrame& frame) {
    // Used only for three points: their plane is fitted on square cells of this spacing and then
    // filled over frame.grid, so the two have to describe the same cells.
    const double spacing = sheet::nominalCellMetres(enlarged);
    Trace trace;
    if (request.threePoints.empty()) {
        const geology::Attitude attitude = parsePlane(request.strike, request.dip);
        // A dip of 30 passes and 30.5 is refused.
        if (attitude.dip != std::floor(attitude.dip)) {
            throw UsageError("--dip " + request.dip +
                             ": the window's square cells take whole degrees, as its dip does");
        }
        const maps::OutcropPlane tool =
            planeAt(sheet.elevation, parsePoint(request.at, "--at", kMapPositions), attitude);
        // The plane is built back from the tool's fields rather than from the attitude, so the
        // trace starts at the rounded reference pixel and its ground height, as the figures do.
        const geology::Plane plane = maps::planeOf(tool, frame.grid);
        geology::fillPlaneHeights(plane, frame.grid, *trace.heights);
        trace.cosDip = plane.cosDipFactor();
        trace.figures = maps::figuresOf(tool);
        // The plane as it was stated.
        trace.attributes = geo::attributesOf(plane, geology::quadrantStrike(attitude.strike),
                                             geology::dipText(tool.dipAngle, tool.dipAzimuth),
                                             attitude.strike, tool.refX, tool.refY);
        return trace;
    }
    // The plane the three points fix, unrounded, with the boxes' texts of it.
    std::vector<PositionText> points;
    for (const std::string& point : request.threePoints) {
        points.push_back(parsePosition(point, "--three-points", true));
    }
    // A sheet without a placement gives a default extent here; the points are then located with
    // that.
    const PointsPlane found =
        planeThroughPoints(sheet.elevation, points,
                           frame.placement ? frame.placement->extent : geo::GeoExtent{}, spacing);
    // The heights come from the found plane itself; the tool's fields serve only the figures, the
    // strike azimuth and the reference point.
    geology::fillPlaneHeights(found.plane, frame.grid, *trace.heights);
    trace.cosDip = found.plane.cosDipFactor();
    trace.figures = maps::figuresOf(found.tool);
    // Set again from the found plane's own dip, so that a slight dip such as 0.3 degrees is not
    // marked as level.
    trace.figures.levelMark = found.plane.dipDegrees() == 0;
    const geology::AttitudeTexts texts =
        geology::foundPlaneTexts(found.plane.dipAzimuthDegrees(), found.plane.dipDegrees());
    trace.attributes = geo::attributesOf(found.plane, texts.strike, texts.dip,
                                         geology::azimuthDegrees(found.tool.strikeAzimuth),
                                         found.tool.refX, found.tool.refY);
    return trace;
}

// The plane on the ground: the stated attitude at the named cell, or the plane through the
// three points, which is told on `out`.
Trace groundTrace(const sheet::ViewerSheet& sheet, const PlaneOptions& request,
                  const SheetFrame& frame, std::ostream& out) {
    // For three points this call is also what writes the plane on `out`.
    const GroundPlane ground = groundPlaneOf(sheet, request, frame, out);
    Trace trace;
    geology::fillPlaneHeights(ground.plane, frame.grid, *trace.heights);
    trace.cosDip = ground.plane.cosDipFactor();
    trace.figures = ground.figures;
    // The texts are for reading and the numbers for computing. The right-hand strike is derived
    // from the dip direction, which lies 90 degrees clockwise of it: a dip direction of 108 goes
    // with a strike of 18. The reference is given in whole map pixels, its height as the plane
    // holds it.
    trace.properties = {
        {"strike", ground.texts.strike},
        {"dip", ground.texts.dip},
        {"strike_rhr", geology::rightHandStrike(ground.dipDirection)},
        {"dip_direction", ground.dipDirection},
        {"dip_angle", ground.dip},
        {"reference_x", std::int64_t{std::lround(ground.reference.x)}},
        {"reference_y", std::int64_t{std::lround(ground.reference.y)}},
        {"reference_height", ground.plane.refHeight()},
    };
    // In cells, unlike the properties above, which are in map pixels: two pixels make a cell, so
    // pixel 300 becomes 150.
    trace.reference = {ground.reference.x / 2, ground.reference.y / 2};
    return trace;
}

}  // namespace

// Finds the plane by whichever form the options use and assumes checkPlaneOptions has passed them.
// With three points each call writes a line on `out`, so a command that needs the plane twice
// should keep the result instead of calling again; a plane given in numbers writes nothing.
GroundPlane groundPlaneOf(const sheet::ViewerSheet& sheet, const PlaneOptions& options,
                          const SheetFrame& frame, std::ostream& out) {
    if (options.threePoints.empty()) {
        return planeAtCell(sheet, frame, parsePosition(options.at, "--at", false),
                           parsePlane(options.strike, options.dip));
    }
    std::vector<PositionText> points;
    for (const std::string& point : options.threePoints) {
        // The last argument is true for these points alone, whose texts may add an elevation as
        // X,Y,Z; --at is parsed with false.
        points.push_back(parsePosition(point, "--three-points", true));
    }
    // This overload works from the sheet and its frame; windowTrace uses the one that takes the
    // elevations, an extent and a cell spacing.
    GroundPlane ground = planeThroughPoints(sheet, frame, points);
    out << "plane through the three points: " << describePlane(ground) << "\n";
    return ground;
}

// The fields are bound by reference, so `options` must live until the command line is parsed. No
// option is marked as required, because either form may be used; checkPlaneOptions decides whether
// one is complete.
void addPlaneOptions(CLI::App& command, PlaneOptions& options) {
    command.add_option("--at", options.at, "X,Y: the reference point (map pixels)");
    command.add_option("--strike", options.strike, "N18E, S40W, NS, EW or an azimuth: 018");
    command.add_option("--dip", options.dip, "degrees and side: 30E, 30SW or 30/108");
    command
        .add_option("--three-points", options.threePoints,
                    "X,Y X,Y X,Y: three points of a contact in place of --at, --strike, --dip "
                    "(X,Y,Z states a point's elevation)")
        ->expected(3);
    command.add_option("--beds", options.beds, "20,35,50: beds of these true thicknesses (m)")
        ->check(bedThicknesses());
    command.add_flag("--beds-downward", options.bedsDownward,
                     "lay the beds down from the plane rather than up");
}

// Refuses a wrong request while it is still cheap, and returns the beds, which need no sheet. The
// form is settled first, so that only the texts of the form in use are parsed.
geology::BedSequence checkPlaneOptions(const PlaneOptions& options, const char* command) {
    refuseMixedPlanes(options, command);
    // The texts are checked before the sheet is read.
    if (options.threePoints.empty()) {
        // The parsed values are dropped; the calls are made for the UsageError they throw on a bad
        // text.
        parsePosition(options.at, "--at", false);
        parsePlane(options.strike, options.dip);
    } else {
        for (const std::string& point : options.threePoints) {
            parsePosition(point, "--three-points", true);
        }
    }
    return parseBeds(options.beds, options.bedsDownward);
}

Trace traceOf(const sheet::ViewerSheet& sheet, const PlaneOptions& options, bool enlarged,
              const SheetFrame& frame, std::ostream& out) {
    // `enlarged` matters only to the window's trace and `out` only to the ground's, so a nominal
    // frame reports no found plane.
    return frame.nominal ? windowTrace(sheet, options, enlarged, frame)
                         : groundTrace(sheet, options, frame, out);
}

}  // namespace memtool
