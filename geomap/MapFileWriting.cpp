/*
 * Builds the JSON text of a MapDocument and writes it to a file. mapFileText goes through sheet,
 * units, contacts and faults in turn, with helpers for numbers, points and planes, and an ordered
 * JSON type keeps the fields in the order they are set. Optional fields at their default are left
 * out, matching what the reader assumes for an absent field. writeMapFile has the whole text ready
 * before it touches the file.
 */
#include <cmath>
#include <nlohmann/json.hpp>

#include "geomap/Compass.h"
#include "geomap/MapFile.h"
#include "sheet/AtomicFile.h"

namespace geomap {

namespace {

using Json = nlohmann::ordered_json;

// A whole number as one ("140", not "140.0"), so that what a person wrote reads back as they
// wrote it.
Json number(double value) {
    // Below 1e15 a double holds whole numbers exactly and the cast stays in the range of long
    // long. A NaN is not equal to its own floor, so it never reaches the cast.
    if (value == std::floor(value) && std::abs(value) < 1e15) {
        return static_cast<long long>(value);
    }
    return value;
}

// Mirrors the reader's two forms. The elevation goes in as "z" or as the third number only when
// there is one, since a 0 would read back as a stated elevation.
Json pointJson(const MapPoint& p) {
    if (p.geographic) {
        Json point = {{"lon", number(p.first)}, {"lat", number(p.second)}};
        if (p.elevation) {
            point["z"] = number(*p.elevation);
        }
        return point;
    }
    Json point = Json::array({number(p.first), number(p.second)});
    if (p.elevation) {
        point.push_back(number(*p.elevation));
    }
    return point;
}

// Writes one form only, because the reader refuses points together with "at", "strike" or "dip".
void addPlane(Json& entry, const PlaneEntry& plane) {
    if (!plane.points.empty()) {
        Json points = Json::array();
        for (const MapPoint& p : plane.points) {
            points.push_back(pointJson(p));
        }
        entry["points"] = points;
        return;
    }
    entry["at"] = pointJson(plane.at.value_or(MapPoint{}));
    entry["strike"] = plane.strike;
    entry["dip"] = plane.dip;
}

}  // namespace

std::string mapFileText(const MapDocument& map) {
    Json file;
    file["sheet"] = map.sheet;
    if (map.datum) {
        file["datum"] = std::string(geo::nameOf(*map.datum));
    }
    if (map.enlarged) {
        file["enlarged"] = true;
    }
    Json units = Json::array();
    for (const UnitEntry& unit : map.units) {
        Json entry = {{"name", unit.name}};
        if (unit.colour) {
            entry["colour"] = colourText(*unit.colour);
        }
        units.push_back(entry);
    }
    file["units"] = units;
    Json contacts = Json::array();
    for (const ContactEntry& contact : map.contacts) {
        Json entry = {{"base_of", contact.baseOf}};
        addPlane(entry, contact.plane);
        if (!contact.beds.empty()) {
            Json beds = Json::array();
            for (double thickness : contact.beds) {
                beds.push_back(number(thickness));
            }
            entry["beds"] = beds;
            // Without beds the direction has nothing to count, so it is written only beside them.
            if (contact.bedsDownward) {
                entry["beds_downward"] = true;
            }
        }
        if (contact.unconformity) {
            entry["unconformity"] = true;
        }
        contacts.push_back(entry);
    }
    file["contacts"] = contacts;
    // The reader takes an absent "faults" as an empty list; "units" and "contacts" are required
    // there and so are written even when empty.
    if (!map.faults.empty()) {
        Json faults = Json::array();
        for (const FaultEntry& fault : map.faults) {
            Json entry = {{"name", fault.name}};
            addPlane(entry, fault.plane);
            if (fault.throwMetres) {
                entry["throw"] = number(*fault.throwMetres);
            }
            if (fault.slip) {
                entry["slip"] = {{"pitch", pitchText(*fault.slip)},
                                 {"distance", number(fault.slip->distance)}};
            }
            entry["down"] = fault.down;
            if (!fault.after.empty()) {
                entry["after"] = fault.after;
            }
            faults.push_back(entry);
        }
        file["faults"] = faults;
    }
    // A name that is no UTF-8 (typed in another encoding) is kept readable rather than refused.
    return file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

void writeMapFile(const std::filesystem::path& file, const MapDocument& map) {
    sheet::writeFileAtomically(file, mapFileText(map));
}

}  // namespace geomap
