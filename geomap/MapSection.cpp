/*
 * Builds a vertical section through the map by cutting one rectangle into pieces. sectionThrough
 * samples the ground to choose the rectangle's heights, then Sectioning::split runs through
 * map.events() in order, cutting the outline with clip at the event's surface and passing both
 * parts on with their own shift and history, until the history gives the unit. Each vertex
 * remembers what cut its edge, and from that sectionThrough picks out the contact and fault edges
 * to show. Last come the apparent dips along the line.
 */
#include "geomap/MapSection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geology/ApparentDip.h"
#include "profiles/GroundSection.h"

namespace geomap {

namespace {

// What cut an outline's edge: an event of the map, or the section's own frame.
constexpr int kFrameEdge = -1;

struct Vertex {
    SectionPoint at;
    int edge;  // what cuts the edge from this vertex to the next
};
using Outline = std::vector<Vertex>;

// A half-plane of the section: a + b distance + c height >= 0.
struct HalfPlane {
    double a;
    double b;
    double c;
    double at(SectionPoint p) const { return a + b * p.distance + c * p.height; }
};

// The outline's part where the half-plane holds (or, with `inside` false, where it does not),
// the new edge along its boundary cut by `edge`.
Outline clip(const Outline& outline, const HalfPlane& half, bool inside, int edge) {
    Outline kept;
    const std::size_t n = outline.size();
    for (std::size_t k = 0; k < n; ++k) {
        const Vertex& p = outline[k];
        const Vertex& q = outline[(k + 1) % n];
        const double fp = half.at(p.at), fq = half.at(q.at);
        // A point on the boundary belongs to the inside part alone, so the two parts that split
        // asks for do not both claim it.
        const bool pIn = inside ? fp >= 0 : fp < 0;
        const bool qIn = inside ? fq >= 0 : fq < 0;
        if (pIn) {
            kept.push_back(p);
        }
        if (pIn != qIn) {
            // The signs differ here, so fp - fq is not 0; 3 and -1 give t = 0.75. A vertex exactly
            // on the boundary can yield a crossing equal to it and so an edge of length 0, which
            // sectionThrough skips.
            const double t = fp / (fp - fq);
            const SectionPoint crossing{p.at.distance + t * (q.at.distance - p.at.distance),
                                        p.at.height + t * (q.at.height - p.at.height)};
            // Entering, the edge from the crossing runs on along the old edge; leaving, along the
            // half-plane's boundary.
            kept.push_back({crossing, pIn ? edge : p.edge});
        }
    }
    // Slivers thinner than a millimetre are rounding, not parts of the section.
    double area = 0;
    for (std::size_t k = 0; k < kept.size(); ++k) {
        const SectionPoint& p = kept[k].at;
        const SectionPoint& q = kept[(k + 1) % kept.size()].at;
        area += p.distance * q.height - q.distance * p.height;
    }
    return kept.size() >= 3 && std::abs(area) > 1e-6 ? kept : Outline{};
}

class Sectioning {
  public:
    Sectioning(const GeologicalMap& map, geology::FramePoint start, double across, double northward)
        : map_(map), start_(start), across_(across), northward_(northward) {}

    Point3 pointAt(SectionPoint p) const {
        return {start_.east + p.distance * across_, start_.north + p.distance * northward_,
                p.height};
    }

    // The surface's side, moved by `shift`, over the section.
    HalfPlane sideOf(const Surface& surface, const Point3& shift) const {
        // The shift is taken off the point, not added to the surface: in a block that sank 150 m,
        // a point at 150 m is tested at 300 m, so a contact laid at 300 m shows at 150 m.
        auto side = [&](SectionPoint p) {
            const Point3 q = pointAt(p);
            return surface.side({q.east - shift.east, q.north - shift.north, q.up - shift.up});
        };
        // The side is linear over a plane, so three samples fix it: the value at the origin and
        // its change per metre along and up.
        const double a = side({0, 0});
        return {a, side({1, 0}) - a, side({0, 1}) - a};
    }

    // The order of events matters: a slip met here shifts the surfaces of the events after it in
    // the list, so younger events must come first. Each level can double the pieces, but an empty
    // part stops at once.
    void split(const Outline& outline, std::size_t e, Point3 shift, History h) {
        if (outline.empty()) {
            return;
        }
        if (e == map_.events().size()) {
            pieces.push_back({map_.unitOf(h), outline, h});
            return;
        }
        const GeologicalMap::Event& event = map_.events()[e];
        const int edge = static_cast<int>(e);
        if (event.fault) {
            const Fault& fault = map_.faults()[event.index];
            const HalfPlane half = sideOf(fault.surface, shift);
            // The side at or above the surface is the hanging wall. The fault is cut with the
            // shift so far; its own slip is added only for the block that moved, and acts only on
            // the events still to come.
            for (bool at : {true, false}) {
                Point3 moved = shift;
                History then = h;
                if (at == fault.hangingWallMoved) {
                    moved = {shift.east + fault.slip.east, shift.north + fault.slip.north,
                             shift.up + fault.slip.up};
                    then.moved |= 1u << event.index;
                }
                split(clip(outline, half, at, edge), e + 1, moved, then);
            }
            return;
        }
        const HalfPlane half = sideOf(map_.contacts()[event.index].surface, shift);
        // A contact moves nothing, so only the side is recorded and the shift passes on unchanged.
        for (bool at : {true, false}) {
            History then = h;
            then.above[event.index] = at;
            split(clip(outline, half, at, edge), e + 1, shift, then);
        }
    }

    struct Piece {
        std::size_t unit;
        Outline outline;
        History history;
    };
    std::vector<Piece> pieces;

  private:
    const GeologicalMap& map_;
    geology::FramePoint start_;
    double across_;
    double northward_;
};

}  // namespace

MapSection sectionThrough(const GeologicalMap& map, const sheet::ElevationGrid& ground,
                          const geology::GridFrame& frame, geo::SheetPoint from,
                          geo::SheetPoint to) {
    MapSection section;
    const profiles::GroundLine line{from.x, from.y, to.x, to.y};
    const geology::FramePoint a = frame.at(from.x, from.y), b = frame.at(to.x, to.y);
    // The two ends must lie apart, as the direction of the line is found by dividing by this
    // length.
    section.length = std::hypot(b.east - a.east, b.north - a.north);
    double lowest = INFINITY, highest = -INFINITY;
    for (const profiles::SectionSample& sample :
         profiles::groundSamples(line, ground, frame, std::nullopt)) {
        if (!sample.noData) {
            section.ground.push_back({sample.distance, static_cast<double>(sample.elevation)});
            lowest = std::min(lowest, section.ground.back().height);
            highest = std::max(highest, section.ground.back().height);
        }
    }
    // Without ground data the limits are still infinite; 0 keeps the rectangle finite.
    if (section.ground.empty()) {
        lowest = highest = 0;
    }
    // Ground from 300 to 450 m on a line of 4000 m has its relief raised to 200, so the section
    // reaches from -700 to 470 m.
    const double relief = std::max(highest - lowest, 200.0);
    section.low = lowest - std::max(relief, section.length / 4);
    section.high = highest + relief / 10;

    const double across = (b.east - a.east) / section.length;
    const double northward = (b.north - a.north) / section.length;
    Sectioning sectioning(map, a, across, northward);
    const Outline whole{{{0, section.low}, kFrameEdge},
                        {{section.length, section.low}, kFrameEdge},
                        {{section.length, section.high}, kFrameEdge},
                        {{0, section.high}, kFrameEdge}};
    sectioning.split(whole, 0, {0, 0, 0}, History{});
    // Each edge a contact or a fault cut is kept from the piece on its side at or above it, so
    // that it is listed once, and drawn where the units on its two sides show it is there.
    constexpr double kAside = 0.01;  // metres either side of an edge
    for (const auto& piece : sectioning.pieces) {
        SectionPiece shown{piece.unit, {}};
        const std::size_t n = piece.outline.size();
        for (std::size_t k = 0; k < n; ++k) {
            const Vertex& p = piece.outline[k];
            shown.outline.push_back(p.at);
            if (p.edge == kFrameEdge) {
                continue;
            }
            const GeologicalMap::Event& event = map.events()[static_cast<std::size_t>(p.edge)];
            // A fault's history holds whether the block moved, not which side it is on, so the
            // moved bit is compared with hangingWallMoved: equal means the hanging wall.
            const bool atOrAbove =
                event.fault
                    ? ((piece.history.moved >> event.index) & 1u) ==
                          static_cast<std::uint32_t>(map.faults()[event.index].hangingWallMoved)
                    : piece.history.above[event.index];
            if (!atOrAbove) {
                continue;
            }
            const SectionPoint q = piece.outline[(k + 1) % n].at;
            const double dx = q.distance - p.at.distance, dy = q.height - p.at.height;
            const double length = std::hypot(dx, dy);
            if (length == 0) {
                continue;
            }
            const SectionPoint middle{(p.at.distance + q.distance) / 2,
                                      (p.at.height + q.height) / 2};
            const std::size_t one = map.unitAt(sectioning.pointAt(
                {middle.distance - kAside * dy / length, middle.height + kAside * dx / length}));
            const std::size_t other = map.unitAt(sectioning.pointAt(
                {middle.distance + kAside * dy / length, middle.height - kAside * dx / length}));
            // A fault may have the same unit on both sides, so it is tested by whether either unit
            // covers it. A contact with one unit on both sides was worn away or cut off there and
            // is left out.
            if (event.fault) {
                if (map.faultPresent(event.index, one) && map.faultPresent(event.index, other)) {
                    section.edges.push_back({LineKind::fault, event.index, p.at, q});
                }
            } else if (one != other) {
                section.edges.push_back({map.contacts()[event.index].unconformity
                                             ? LineKind::unconformity
                                             : LineKind::contact,
                                         event.index, p.at, q});
            }
        }
        section.pieces.push_back(std::move(shown));
    }

    // Dips along the line, from the frame's north as the planes are laid.
    const double bearing = std::atan2(across, northward) * 180 / std::numbers::pi;
    auto dipOf = [&](LineKind kind, std::size_t index, const geology::Plane& plane) {
        // Positive when the plane dips towards the far end of the line: at bearing 90, a dip
        // azimuth of 60 gives 0.87 and 270 gives -1.
        const double along =
            std::cos((plane.dipAzimuthDegrees() - bearing) * std::numbers::pi / 180);
        section.dips.push_back(
            {kind, index,
             geology::apparentDip(plane.dipDegrees(), plane.dipAzimuthDegrees(), bearing),
             along > 0});
    };
    // Dips are listed for the contacts and faults whether or not the section crosses them.
    for (std::size_t k = 0; k < map.contacts().size(); ++k) {
        dipOf(map.contacts()[k].unconformity ? LineKind::unconformity : LineKind::contact, k,
              map.contacts()[k].surface.plane);
    }
    for (std::size_t f = 0; f < map.faults().size(); ++f) {
        dipOf(LineKind::fault, f, map.faults()[f].surface.plane);
    }
    return section;
}

}  // namespace geomap
