#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "geology/AttitudeNotation.h"
#include "geomap/MapFile.h"
#include "geomap/Surface.h"
#include "ui/Colour.h"

namespace geomap {

struct Unit {
    std::string name;
    ui::Rgb colour;
};

// The base of a unit, laid in the frame.
struct Contact {
    Surface surface;
    bool unconformity = false;
    std::size_t entry = 0;  // the contacts[] entry that gives it
};

// A fault laid in the frame: the block on one side of its plane moved by `slip` (metres east,
// north and up in the frame) after unit `after` was laid.
struct Fault {
    std::string name;
    Surface surface;
    bool hangingWallMoved = true;  // the block at or above the plane, else the one below
    Point3 slip{0, 0, 0};
    std::size_t after = 0;
    // The downthrown block's side, degrees clockwise from the frame's north, for the ticks, and
    // as the file names it.
    double downthrownAzimuth = 0;
    std::string down;
};

// Where the map carries the attitude of an entry: its reference point, or the first of its
// three points.
struct AttitudeMark {
    std::string name;  // the unit whose base it is, or the fault's name
    bool fault = false;
    double x = 0;  // sheet cells east of the west edge and south of the north edge
    double y = 0;
    double gridDipDirection = 0;  // degrees from the frame's north
    double dip = 0;
    double strike = 0;             // degrees from true north, as given or by the right-hand rule
    double dipDirection = 0;       // degrees from true north
    geology::AttitudeTexts texts;  // as files on the ground write them
};

// How a point stands to every contact and fault: whether it lies at or above each contact, and
// which faults moved the block it is in, each as it was when that event happened.
struct History {
    std::bitset<kMostUnits> above;
    std::uint32_t moved = 0;  // bit f: fault f moved it
};

// A geological map laid in a frame: the units youngest first, the base of each but the lowest,
// the faults, and the order in which they happened. The unit of any point follows from the
// events, youngest first: a point in a block a fault moved is taken back to where it was before
// the fault moved, and its place among the contacts is read there.
//
// Among conformable contacts an older one truncates a younger: a point above a contact but below
// an older one of the same package lies in the older unit. An unconformity truncates the older
// contacts above it: a point above it lies in its unit or a younger one, whatever lies below.
class GeologicalMap {
  public:
    struct Event {
        bool fault;
        std::size_t index;  // the fault's, or the unit's whose base the contact is
    };

    GeologicalMap(std::vector<Unit> units, std::vector<Contact> contacts, std::vector<Fault> faults,
                  std::vector<AttitudeMark> attitudes);

    const std::vector<Unit>& units() const { return units_; }
    // contacts()[k] is the base of units()[k], for every unit but the lowest.
    const std::vector<Contact>& contacts() const { return contacts_; }
    const std::vector<Fault>& faults() const { return faults_; }
    const std::vector<AttitudeMark>& attitudes() const { return attitudes_; }
    // Youngest first: the faults that moved after the youngest unit, its base, the faults that
    // moved after the next, its base, and so on.
    const std::vector<Event>& events() const { return events_; }

    History history(Point3 p) const;
    // The same, with the distance from every event's surface along its normal as the point
    // stood then, in the order of events().
    History history(Point3 p, double* sides) const;
    std::size_t unitOf(const History& h) const;
    std::size_t unitAt(Point3 p) const { return unitOf(history(p)); }

    // Whether contact k is there at a point of this history: no younger unconformity has worn it
    // away above, and no older contact of its package cuts it off below.
    bool contactPresent(std::size_t k, const History& h) const;
    // Whether the fault shows at a point of this unit: the units laid after it cover it.
    bool faultPresent(std::size_t f, std::size_t unit) const { return unit >= faults_[f].after; }

    // The faults that happened after contact k was laid, or after fault f moved, as bits.
    std::uint32_t faultsAfterContact(std::size_t k) const { return contactAfter_[k]; }
    std::uint32_t faultsAfterFault(std::size_t f) const { return faultAfter_[f]; }
    // Where contact k or fault f stands in events().
    std::size_t eventOfContact(std::size_t k) const { return contactEvent_[k]; }
    std::size_t eventOfFault(std::size_t f) const { return faultEvent_[f]; }

  private:
    std::vector<Unit> units_;
    std::vector<Contact> contacts_;
    std::vector<Fault> faults_;
    std::vector<AttitudeMark> attitudes_;
    std::vector<Event> events_;
    std::vector<std::uint32_t> contactAfter_;
    std::vector<std::uint32_t> faultAfter_;
    std::vector<std::size_t> contactEvent_;
    std::vector<std::size_t> faultEvent_;
    // For contact k: the unconformities younger than it, and the older contacts of its package
    // down to and with the package's base, which a point must all lie above for k to be there.
    std::vector<std::bitset<kMostUnits>> youngerUnconformities_;
    std::vector<std::bitset<kMostUnits>> olderInPackage_;
};

}  // namespace geomap
