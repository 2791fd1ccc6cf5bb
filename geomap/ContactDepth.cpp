/*
 * Finds where a vertical line meets a contact that later faults have broken and moved. The
 * vertical starts as one stretch and is cut at each fault younger than the contact, youngest
 * first, each piece gathering the shifts of the faults that moved it. The contact is then met at
 * most once in each stretch, and the map's history tells whether it is still there at that height.
 */
#include "geomap/ContactDepth.h"

#include <cmath>

#include "geomap/MapCells.h"

namespace geomap {

namespace {

// Far beyond anything of a sheet, above and below.
constexpr double kFar = 100000;

// A stretch of the vertical whose points one translation takes back to where they stood when
// the contact was laid: present = then + shift.
struct Stretch {
    double low;
    double high;
    Point3 shift;
};

// Where the surface, moved by `shift`, meets the vertical: side = a + b z along it.
struct Linear {
    double a;
    double b;
};
// The vertical is carried back by the shift and the surface measured at present heights 0 and 1;
// the side is linear in height, so the difference is b.
Linear alongVertical(const Surface& surface, geology::FramePoint at, const Point3& shift) {
    const Point3 base{at.east - shift.east, at.north - shift.north, -shift.up};
    const double a = surface.side(base);
    return {a, surface.side({base.east, base.north, base.up + 1}) - a};
}

}  // namespace

std::optional<double> contactDepth(const GeologicalMap& map, std::size_t k, geology::FramePoint at,
                                   double groundHeight) {
    std::vector<Stretch> stretches{{-kFar, kFar, {0, 0, 0}}};
    const std::size_t contactEvent = map.eventOfContact(k);
    for (std::size_t e = 0; e < contactEvent; ++e) {
        const GeologicalMap::Event& event = map.events()[e];
        if (!event.fault) {
            continue;
        }
        const Fault& fault = map.faults()[event.index];
        std::vector<Stretch> split;
        for (const Stretch& s : stretches) {
            const Linear side = alongVertical(fault.surface, at, s.shift);
            std::vector<Stretch> parts{s};
            // A fault plane parallel to the vertical gives NaN, which fails both comparisons below
            // and leaves the stretch whole. With a = -30 and b = 0.5 the cut falls at 60.
            const double crossing = side.b != 0 ? -side.a / side.b : NAN;
            if (crossing > s.low && crossing < s.high) {
                parts = {{s.low, crossing, s.shift}, {crossing, s.high, s.shift}};
            }
            for (Stretch part : parts) {
                // No part straddles the fault, so its middle speaks for all of it. The test must
                // stay the same as the one in GeologicalMap::history.
                const double middle = (part.low + part.high) / 2;
                if ((side.a + side.b * middle >= 0) == fault.hangingWallMoved) {
                    part.shift.east += fault.slip.east;
                    part.shift.north += fault.slip.north;
                    part.shift.up += fault.slip.up;
                }
                split.push_back(part);
            }
        }
        stretches = std::move(split);
    }
    std::optional<double> below, above;
    const Surface& contact = map.contacts()[k].surface;
    for (const Stretch& s : stretches) {
        const Linear side = alongVertical(contact, at, s.shift);
        if (side.b == 0) {
            continue;  // a vertical contact along the vertical itself
        }
        const double height = -side.a / side.b;
        // The half-open range keeps a meeting on a shared end from counting in both stretches.
        // history undoes the faults itself, so it is given the present height, unshifted.
        if (!(height >= s.low && height < s.high) ||
            !map.contactPresent(k, map.history({at.east, at.north, height}))) {
            continue;
        }
        if (height <= groundHeight) {
            below = below ? std::max(*below, height) : height;
        } else {
            above = above ? std::min(*above, height) : height;
        }
    }
    // With the ground at 120, meetings at 80 and 30 give a depth of 40; a lone one at 150 gives
    // -30.
    if (below) {
        return groundHeight - *below;
    }
    if (above) {
        return groundHeight - *above;
    }
    return std::nullopt;
}

std::vector<double> contactDepths(const GeologicalMap& map, std::size_t k,
                                  const sheet::ElevationGrid& ground,
                                  const geology::GridFrame& frame) {
    std::vector<double> depths(MapCells::kCellCount, NAN);
    for (int row = 1; row <= MapCells::kCells; ++row) {
        for (int column = 1; column <= MapCells::kCells; ++column) {
            const std::int16_t g = ground.at(column, row);
            if (g < 0) {
                continue;
            }
            if (std::optional<double> depth = contactDepth(map, k, frame.cell(column, row), g)) {
                depths[MapCells::index(column, row)] = *depth;
            }
        }
    }
    return depths;
}

}  // namespace geomap
