/*
 * Merges a map's contacts and faults into one list of events, youngest first, and reads the unit
 * of a point from it. The constructor builds the list and the bit masks once. history walks the
 * list, taking the point back through each fault that moved it; unitOf and contactPresent then
 * decide from the bits it gathered, without measuring any surface again.
 */
#include "geomap/GeologicalMap.h"

namespace geomap {

GeologicalMap::GeologicalMap(std::vector<Unit> units, std::vector<Contact> contacts,
                             std::vector<Fault> faults, std::vector<AttitudeMark> attitudes)
    : units_(std::move(units)),
      contacts_(std::move(contacts)),
      faults_(std::move(faults)),
      attitudes_(std::move(attitudes)),
      contactAfter_(contacts_.size()),
      faultAfter_(faults_.size()),
      contactEvent_(contacts_.size()),
      faultEvent_(faults_.size()),
      youngerUnconformities_(contacts_.size()),
      olderInPackage_(contacts_.size()) {
    for (std::size_t k = 0; k < contacts_.size(); ++k) {
        for (std::size_t u = 0; u < k; ++u) {
            youngerUnconformities_[k][u] = contacts_[u].unconformity;
        }
        // With contacts 0 to 3 and only 2 an unconformity, contact 0 gets 1 and 2 here, contact 2
        // gets none, and contact 3 has 2 as its younger unconformity.
        for (std::size_t j = k + 1; j < contacts_.size() && !contacts_[k].unconformity; ++j) {
            olderInPackage_[k][j] = true;
            if (contacts_[j].unconformity) {
                break;
            }
        }
    }
    std::uint32_t happened = 0;  // the faults so far, youngest first
    for (std::size_t k = 0; k < units_.size(); ++k) {
        for (std::size_t f = 0; f < faults_.size(); ++f) {
            if (faults_[f].after == k) {
                // Noted before the fault's own bit is set, so a fault never counts as later than
                // itself. Of faults with the same `after`, the one listed first is taken as the
                // younger. The mask has room for 32 faults.
                faultAfter_[f] = happened;
                faultEvent_[f] = events_.size();
                events_.push_back({true, f});
                happened |= 1u << f;
            }
        }
        if (k < contacts_.size()) {
            contactAfter_[k] = happened;
            contactEvent_[k] = events_.size();
            events_.push_back({false, k});
        }
    }
}

History GeologicalMap::history(Point3 p, double* sides) const {
    History h;
    for (std::size_t e = 0; e < events_.size(); ++e) {
        const Event& event = events_[e];
        if (event.fault) {
            const Fault& fault = faults_[event.index];
            const double side = fault.surface.side(p);
            if (sides) {
                sides[e] = side;
            }
            // The side is measured before the point is taken back; the older events that follow
            // see the restored position.
            if ((side >= 0) == fault.hangingWallMoved) {
                p.east -= fault.slip.east;
                p.north -= fault.slip.north;
                p.up -= fault.slip.up;
                h.moved |= 1u << event.index;
            }
        } else {
            const double side = contacts_[event.index].surface.side(p);
            if (sides) {
                sides[e] = side;
            }
            h.above[event.index] = side >= 0;
        }
    }
    return h;
}

History GeologicalMap::history(Point3 p) const {
    return history(p, nullptr);
}

std::size_t GeologicalMap::unitOf(const History& h) const {
    const std::size_t lowest = units_.size() - 1;
    // The package the point lies in rests on the youngest unconformity the point is above, and
    // reaches up to the next younger one.
    std::size_t bottom = lowest;
    for (std::size_t k = 0; k < lowest; ++k) {
        if (contacts_[k].unconformity && h.above[k]) {
            bottom = k;
            break;
        }
    }
    std::size_t top = 0;
    for (std::size_t k = bottom; k-- > 0;) {
        if (contacts_[k].unconformity) {
            top = k + 1;
            break;
        }
    }
    // Within it, from the oldest up: the point lies in the youngest unit whose base and every
    // older base of the package it lies above.
    std::size_t unit = bottom;
    // Stopping at the first contact the point is below lets an older contact cut off the younger:
    // in a package resting on contact 2, a point above 0 but below 1 is in unit 2.
    while (unit > top && h.above[unit - 1]) {
        --unit;
    }
    return unit;
}

bool GeologicalMap::contactPresent(std::size_t k, const History& h) const {
    // Contact k's own bit is not asked, so a point computed to lie on the contact, as contactDepth
    // passes, may round to either side of it.
    return (h.above & youngerUnconformities_[k]).none() &&
           (h.above & olderInPackage_[k]) == olderInPackage_[k];
}

}  // namespace geomap
