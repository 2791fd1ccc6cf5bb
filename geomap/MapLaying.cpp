/*
 * Turns a map document's entries into the units, contacts, faults and attitude marks of a
 * GeologicalMap. layMap takes the contacts first and then the faults; for each, Laying resolves
 * the points to frame positions and heights and makes a plane from them, markOf fills in the mark
 * and, for a fault, faultOf derives the moved block and its slip. Two kinds of azimuth must not be
 * mixed: those of a geology::Plane count from the frame's north, those stored in LaidPlane from
 * true north.
 */
#include "geomap/MapLaying.h"

#include <cmath>
#include <map>
#include <numbers>

#include "geology/ThreePointPlane.h"
#include "geomap/Compass.h"
#include "geomap/EntryLabels.h"
#include "sheet/NumberRules.h"
#include "wording/Translation.h"

namespace geomap {

namespace {

constexpr double kRadian = std::numbers::pi / 180;
constexpr int kCells = 200;

// A point of a plane as it is laid: where it stands in the frame and at what height, and where
// it lies on the sheet in cells.
struct Placed {
    geology::FramePoint where;
    double elevation;
    double x;
    double y;
};

// A plane laid from an entry, with its attitude from true north.
struct LaidPlane {
    geology::Plane plane;
    Placed reference;
    double strike;        // true
    double dipDirection;  // true
    double dip;
    geology::AttitudeTexts texts;
};

class Laying {
  public:
    Laying(const sheet::ElevationGrid& ground, const MapFrame& frame, const std::string& file)
        : ground_(ground), frame_(frame), file_(file) {}

    [[noreturn]] void fail(const std::string& entry, const std::string& field,
                           const std::string& reason) const {
        throw MapFileError(file_ + ": " + entry + (field.empty() ? "" : ": " + field) + ": " +
                           reason);
    }

    LaidPlane plane(const PlaneEntry& entry, const std::string& label) const {
        return entry.points.empty() ? statedPlane(entry, label) : threePointPlane(entry, label);
    }

    double gridAzimuth(double trueAzimuth, geology::FramePoint at) const {
        return frame_.ground ? frame_.ground->gridAzimuth(trueAzimuth, at) : trueAzimuth;
    }

  private:
    // Where a point lies on the sheet, in cells east of its west edge and south of its north.
    std::pair<double, double> onSheet(const MapPoint& p, const std::string& label,
                                      const char* field) const {
        if (!p.geographic) {
            return {p.first / 2, p.second / 2};
        }
        if (!frame_.extent) {
            fail(label, field,
                 wording::translate(
                     "geomap",
                     "この拡大図の位置がわからないので、経緯度の位置は使えません（ファイル名を"
                     "コード_X_Y.mem にしてください）"));
        }
        const geo::GeoExtent& e = *frame_.extent;
        const double x = kCells * (p.first - e.west) / (e.east - e.west);
        const double y = kCells * (e.north - p.second) / (e.north - e.south);
        // Written as a negation so that a NaN fails too. Both edges count as inside: 200 is
        // accepted here, and cellOf puts it in the last cell.
        if (!(x >= 0 && x <= kCells && y >= 0 && y <= kCells)) {
            fail(label, field, wording::translate("geomap", "図幅の外です"));
        }
        return {x, y};
    }

    // The cell a position of the sheet lies in: the far edges belong to the last cells.
    static int cellOf(double position) {
        // Cells count from 1: 0 and 0.9 give 1, 1.0 gives 2, and 200 gives 200 where the plain
        // formula would give 201.
        return position >= kCells ? kCells : static_cast<int>(std::floor(position)) + 1;
    }

    double groundOf(int column, int row, const std::optional<double>& stated,
                    const std::string& label, const char* field) const {
        const std::int16_t g = ground_.at(column, row);
        // A negative ground value stands for no data; it matters only when the entry states no
        // elevation, since a stated one wins.
        if (!stated && g < 0) {
            fail(label, field,
                 wording::translate("geomap",
                                    "そこには標高データがありません。データのある点を選ぶか、標高を"
                                    "与えてください"));
        }
        return stated.value_or(g);
    }

    // The reference of a stated attitude. The window's outcrop tool refers its plane to the very
    // pixel at the ground of the rounded cell, without data or not; on the ground a plane passes
    // through the centre of its cell at the cell's elevation, or through the very point at a
    // stated one.
    Placed reference(const MapPoint& p, const std::string& label) const {
        const auto [x, y] = onSheet(p, label, "at");
        if (frame_.windowTools) {
            const int column = sheet::roundHalfEven<int>(x), row = sheet::roundHalfEven<int>(y);
            return {frame_.grid.at(x, y), p.elevation.value_or(ground_.at(column, row)), x, y};
        }
        if (p.elevation) {
            return {frame_.grid.at(x, y), *p.elevation, x, y};
        }
        const int column = cellOf(x), row = cellOf(y);
        return {frame_.grid.cell(column, row), groundOf(column, row, std::nullopt, label, "at"), x,
                y};
    }

    // A point of three, as the window's three-point tool takes a click, or on the ground where
    // it lies.
    Placed contactPoint(const MapPoint& p, const std::string& label) const {
        // Positions are treated the other way round from reference: the window's tool snaps to the
        // cell even when an elevation is stated, while on the ground the exact position is kept
        // and only the height comes from the cell.
        const auto [x, y] = onSheet(p, label, "points");
        if (frame_.windowTools) {
            const int column = sheet::roundHalfEven<int>(x), row = sheet::roundHalfEven<int>(y);
            return {frame_.grid.cell(column, row),
                    groundOf(column, row, p.elevation, label, "points"), x, y};
        }
        return {frame_.grid.at(x, y), groundOf(cellOf(x), cellOf(y), p.elevation, label, "points"),
                x, y};
    }

    // The reverse of threePointPlane: true azimuths are given and the frame's is derived. Needs
    // entry.at to be set.
    LaidPlane statedPlane(const PlaneEntry& entry, const std::string& label) const {
        const geology::Attitude attitude =
            geology::parseAttitude(entry.strike, entry.dip, {"strike", "dip"});
        const Placed at = reference(*entry.at, label);
        // Turned at the reference itself, because the angle between the two norths depends on the
        // place; without this the plane would dip in a slightly wrong direction in the frame.
        const double gridDip = gridAzimuth(attitude.dipDirection, at.where);
        return {geology::Plane::ofAttitude(at.where, at.elevation, gridDip, attitude.dip),
                at,
                attitude.strike,
                attitude.dipDirection,
                attitude.dip,
                {geology::quadrantStrike(attitude.strike, "°"),
                 geology::quadrantDip(attitude.dip, attitude.dipDirection)}};
    }

    // Reads the first three points, so the entry must have at least that many; the first serves as
    // the reference for the mark and for the turn to true north.
    LaidPlane threePointPlane(const PlaneEntry& entry, const std::string& label) const {
        std::vector<Placed> points;
        for (const MapPoint& p : entry.points) {
            points.push_back(contactPoint(p, label));
        }
        // Points on one line of the map are on one line on the ground: the frame's slight
        // curvature must not make a plane of them.
        const double ux = points[1].x - points[0].x, uy = points[1].y - points[0].y;
        const double vx = points[2].x - points[0].x, vy = points[2].y - points[0].y;
        // Dividing by both lengths would give the sine of the angle between the sides, so the test
        // does not depend on scale. If the first point is repeated both sides are 0, hence <= and
        // not <.
        const bool onOneLine =
            std::abs(ux * vy - uy * vx) <= 1e-9 * std::hypot(ux, uy) * std::hypot(vx, vy);
        std::optional<geology::Plane> plane =
            onOneLine ? std::nullopt
                      : geology::planeThrough({points[0].where, points[0].elevation},
                                              {points[1].where, points[1].elevation},
                                              {points[2].where, points[2].elevation});
        if (!plane) {
            fail(label, "points",
                 wording::translate("geomap",
                                    "3点が重なっているか一直線上にあるため、面が決まりません"));
        }
        // A horizontal plane dips nowhere, so its direction is set to 0 instead of being converted
        // from a meaningless azimuth.
        const double dipDirection =
            plane->dipDegrees() == 0
                ? 0
                : (frame_.ground
                       ? frame_.ground->trueAzimuth(plane->dipAzimuthDegrees(), points[0].where)
                       : plane->dipAzimuthDegrees());
        return {*plane,
                points[0],
                geology::rightHandStrike(dipDirection),
                dipDirection,
                plane->dipDegrees(),
                geology::groundTexts(dipDirection, plane->dipDegrees())};
    }

    const sheet::ElevationGrid& ground_;
    const MapFrame& frame_;
    const std::string& file_;
};

AttitudeMark markOf(const LaidPlane& laid, std::string name, bool fault) {
    return {std::move(name),
            fault,
            laid.reference.x,
            laid.reference.y,
            laid.plane.dipAzimuthDegrees(),
            laid.dip,
            laid.strike,
            laid.dipDirection,
            laid.texts};
}

// The moved block is the one that went down: the hanging wall if the downthrown side is where the
// plane dips, else the footwall. The slip is that block's movement. Needs compass names that
// compassAzimuth knows, and either a throw or a slip in the entry.
Fault faultOf(const FaultEntry& entry, const LaidPlane& laid, std::size_t after,
              const Laying& laying, const std::string& label) {
    // A throw is also divided by the sine of the dip below, which would be 0 here.
    if (laid.dip == 0) {
        laying.fail(label, "dip",
                    wording::translate("geomap",
                                       "断層面は傾いていなければなりません（水平な面には落ちる側が"
                                       "ありません）"));
    }
    const double down = *compassAzimuth(entry.down);
    const double apart = anglesApart(down, laid.dipDirection);
    // With a dip direction of 90, a side of 45 is 45 apart and picks the hanging wall, 270 is 180
    // apart and picks the footwall, and 0 is 90 apart and is refused.
    if (apart > 45 && apart < 135) {
        laying.fail(
            label, "down",
            wording::fill(
                wording::translate("geomap",
                                   "落ちた側 %1 が断層の走向に沿っていて、どちら側か決まりません"),
                {entry.down}));
    }
    Fault fault;
    fault.name = entry.name;
    fault.surface = {laid.plane, 0};
    fault.hangingWallMoved = apart <= 45;
    fault.after = after;
    fault.down = entry.down;
    const double a = laid.plane.dipAzimuthDegrees() * kRadian, dip = laid.dip * kRadian;
    // Counted from the frame's north, unlike `down`: a plane dipping to 270 whose footwall moved
    // gives 450, brought back to 90.
    fault.downthrownAzimuth =
        std::fmod(laid.plane.dipAzimuthDegrees() + (fault.hangingWallMoved ? 0 : 180), 360.0);
    // Straight down the fault's dip, in the frame.
    const Point3 downDip{std::cos(dip) * std::sin(a), std::cos(dip) * std::cos(a), -std::sin(dip)};
    if (entry.throwMetres) {
        // The throw is the vertical part of the slip: 100 m on a dip of 30 needs 200 m along the
        // plane.
        const double along = *entry.throwMetres / std::sin(dip);
        fault.slip = {along * downDip.east, along * downDip.north, along * downDip.up};
        return fault;
    }
    const SlipEntry& slip = *entry.slip;
    const double named = *compassAzimuth(slip.pitchEnd);
    // Both ends of the strike line are tried. For a strike of 30, S (180) is 150 away, so the end
    // becomes 210, only 30 away; E (90) is 60 from one end and 120 from the other and is refused.
    double end = laid.strike;
    if (anglesApart(named, end) > 45) {
        end = std::fmod(end + 180, 360.0);
    }
    if (anglesApart(named, end) > 45) {
        laying.fail(
            label, "pitch",
            wording::fill(wording::translate(
                              "geomap", "ピッチを測る端 %1 が走向線のどちらの端にもありません"),
                          {slip.pitchEnd}));
    }
    // The end is turned to the frame's north because downDip is already there. A slip of 100 m at
    // pitch 30 goes 86.6 m along the strike and 50 m down the dip, which at a dip of 60 is 43.3 m
    // lower.
    const double e = laying.gridAzimuth(end, laid.reference.where) * kRadian;
    const double p = slip.pitch * kRadian;
    fault.slip = {slip.distance * (std::cos(p) * std::sin(e) + std::sin(p) * downDip.east),
                  slip.distance * (std::cos(p) * std::cos(e) + std::sin(p) * downDip.north),
                  slip.distance * std::sin(p) * downDip.up};
    return fault;
}

}  // namespace

ui::Rgb paletteColour(std::size_t place) {
    static constexpr ui::Rgb kPalette[] = {
        ui::rgb(255, 236, 150), ui::rgb(250, 190, 120), ui::rgb(170, 215, 140),
        ui::rgb(150, 200, 235), ui::rgb(235, 160, 175), ui::rgb(210, 180, 230),
        ui::rgb(240, 215, 170), ui::rgb(160, 220, 200), ui::rgb(230, 200, 110),
        ui::rgb(195, 170, 140), ui::rgb(180, 190, 240), ui::rgb(220, 230, 160),
    };
    return kPalette[place % std::size(kPalette)];
}

GeologicalMap layMap(const MapDocument& map, const sheet::ElevationGrid& ground,
                     const MapFrame& frame, const std::string& fileName) {
    const Laying laying(ground, frame, fileName);
    std::map<std::string, std::size_t> unitIndex;
    std::vector<Unit> units;
    for (std::size_t k = 0; k < map.units.size(); ++k) {
        unitIndex.emplace(map.units[k].name, k);
        units.push_back({map.units[k].name, map.units[k].colour.value_or(paletteColour(k))});
    }
    std::vector<AttitudeMark> attitudes;
    // contacts[k] is the base of units[k]; the oldest unit has none, hence one fewer. There must
    // be at least one unit, or the size would wrap.
    std::vector<Contact> contacts(units.size() - 1);
    for (std::size_t c = 0; c < map.contacts.size(); ++c) {
        const ContactEntry& entry = map.contacts[c];
        const std::string label = contactLabel(c, entry.baseOf);
        LaidPlane laid;
        try {
            laid = laying.plane(entry.plane, label);
        } catch (const geology::NotationError& wrong) {
            laying.fail(label, "", wrong.what());
        }
        attitudes.push_back(markOf(laid, entry.baseOf, false));
        // The plane is the base of the unit named; the faces of the beds laid on it, the bases
        // of the units next to it.
        const std::size_t base = unitIndex.at(entry.baseOf);
        contacts[base] = {{laid.plane, 0}, entry.unconformity, c};
        // Thicknesses add up away from the plane, with positive offsets towards the younger units.
        // With base 2 and beds 10 and 5, downward gives unit 3 at -10 and unit 4 at -15; upward
        // gives unit 1 at 10 and unit 0 at 15. So the first bed upward is the named unit itself,
        // and downward the one below it. The beds must not run past either end of contacts.
        double face = 0;
        for (std::size_t k = 0; k < entry.beds.size(); ++k) {
            face += entry.beds[k];
            const std::size_t unit = entry.bedsDownward ? base + k + 1 : base - k - 1;
            contacts[unit] = {{laid.plane, entry.bedsDownward ? -face : face}, false, c};
        }
    }
    std::vector<Fault> faults;
    for (std::size_t f = 0; f < map.faults.size(); ++f) {
        const FaultEntry& entry = map.faults[f];
        const std::string label = faultLabel(f, entry.name);
        LaidPlane laid;
        try {
            laid = laying.plane(entry.plane, label);
        } catch (const geology::NotationError& wrong) {
            laying.fail(label, "", wrong.what());
        }
        attitudes.push_back(markOf(laid, entry.name, true));
        // No `after` is the same as naming the first unit, the youngest.
        const std::size_t after = entry.after.empty() ? 0 : unitIndex.at(entry.after);
        faults.push_back(faultOf(entry, laid, after, laying, label));
    }
    return GeologicalMap(std::move(units), std::move(contacts), std::move(faults),
                         std::move(attitudes));
}

}  // namespace geomap
