/*
 * Turns the text of a map file into a MapDocument, or throws MapFileError at the first thing it
 * finds wrong. readMapFile fetches the bytes under a size limit and hands them to parseMapText,
 * which parses the JSON, refuses a key written twice and reads the fields through small typed
 * readers. A Place goes along with each value, so that a message can name the file, the entry and
 * the field. Rules that span several entries, such as unique names and one base for a unit, wait
 * for checkBases, which runs last over the filled document.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "geology/AttitudeNotation.h"
#include "geology/BedSequence.h"
#include "geomap/Compass.h"
#include "geomap/EntryLabels.h"
#include "geomap/MapFile.h"
#include "numbers/TypedNumbers.h"
#include "wording/Translation.h"

namespace geomap {

namespace {

using Json = nlohmann::json;

// Where in the file a value stands, for the messages: the file, the entry, the field.
class Place {
  public:
    Place(std::string file, std::string entry) : file_(std::move(file)), entry_(std::move(entry)) {}

    // The new entry replaces the old one and does not nest in it, so a field inside "slip" is
    // reported under its fault's entry.
    Place entry(std::string entry) const { return Place(file_, std::move(entry)); }
    [[noreturn]] void fail(std::string_view field, const std::string& reason) const {
        std::string text = file_;
        // Empty parts are left out with their colon. With file "a.json", entry "contacts[1] (base
        // of Middle)" and field "dip" the message is "a.json: contacts[1] (base of Middle): dip:
        // reason"; with both empty it is "a.json: reason".
        for (std::string_view part : {std::string_view(entry_), field}) {
            if (!part.empty()) {
                text += ": ";
                text += part;
            }
        }
        throw MapFileError(text + ": " + reason);
    }

  private:
    std::string file_;
    std::string entry_;
};

// The whole file, refused when it is no regular file or holds more than a map file may.
std::string readSmallFile(const std::filesystem::path& file) {
    // Leaves the function by throwing, and nothing closes the descriptor on the way out: once the
    // file is open, each caller closes it before refusing.
    auto refuse = [&](const std::string& reason) {
        throw MapFileError(file.string() + ": " + reason);
    };
    // Opened without waiting, so that a FIFO or a device named by mistake does not block, and
    // looked at once open, so that what is read is what was looked at.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        refuse(std::strerror(errno));
    }
    struct stat status {};
    // The open descriptor is asked, not the path, so a file swapped in under the same name
    // meanwhile cannot pass the test for another.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        refuse(wording::translate("geomap", "通常のファイルではありません"));
    }
    std::string text;
    char block[65536];
    for (;;) {
        // A read may bring fewer bytes than asked for, so the loop goes on until a read returns 0.
        // One broken off by a signal (EINTR) brought nothing and is tried again.
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Kept before close, which may set errno itself and so change the reason told.
            const int error = errno;
            ::close(fd);
            refuse(std::strerror(error));
        }
        if (n == 0) {
            break;
        }
        text.append(block, static_cast<std::size_t>(n));
        // Tested on what was really read rather than on the size fstat gave, so a file that grows
        // while it is read is stopped too. The text passes the limit by at most one block.
        if (text.size() > kLargestMapFile) {
            ::close(fd);
            refuse(
                wording::fill(wording::translate(
                                  "geomap", "地質図のファイルとしては大きすぎます（%1バイトまで）"),
                              {std::to_string(kLargestMapFile)}));
        }
    }
    ::close(fd);
    return text;
}

// Line and column (from 1) of a byte of the text.
std::pair<std::size_t, std::size_t> lineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t k = 0; k < byte && k < text.size(); ++k) {
        if (text[k] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Parses the text with a callback that watches the keys as they go by. A syntax error is thrown at
// once, while a repeated key is only noted and told after the whole text has parsed, so the syntax
// error wins when a file has both.
Json parseJson(std::string_view text, const std::string& name) {
    // nlohmann keeps the last of two equal keys; a field written twice is a mistake to tell.
    std::vector<std::set<std::string>> keys;
    std::string twice;
    // One set of keys for each object still open, the innermost last. Thus "name" may stand in
    // each of many units, while a second "name" within one unit fails to insert. Only the first
    // repeated key is kept for the message.
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == Json::parse_event_t::object_end && !keys.empty()) {
            keys.pop_back();
        } else if (event == Json::parse_event_t::key && !keys.empty() && twice.empty() &&
                   !keys.back().insert(parsed.get<std::string>()).second) {
            twice = parsed.get<std::string>();
        }
        // True keeps the value; false would make the parser drop it from the result.
        return true;
    };
    Json parsed;
    try {
        parsed = Json::parse(text.begin(), text.end(), watch);
    } catch (const Json::parse_error& wrong) {
        // The library counts bytes from 1 and lineAndColumn from 0, hence the step back; a 0 stays
        // 0, since the unsigned value would wrap round.
        const auto [line, column] = lineAndColumn(text, wrong.byte == 0 ? 0 : wrong.byte - 1);
        std::string reason = wrong.what();
        // nlohmann's own words follow its position: "... column 5: syntax error ...".
        const std::size_t colon = reason.find(": ");
        reason = colon == std::string::npos ? reason : reason.substr(colon + 2);
        throw MapFileError(
            name + ": " +
            wording::fill(wording::translate("geomap", "JSONとして読めません（%1行%2桁）: %3"),
                          {std::to_string(line), std::to_string(column), reason}));
    } catch (const Json::exception& wrong) {
        // A number beyond any double, which the parser reads to its end before it refuses.
        std::string reason = wrong.what();
        // The library's message opens with its identifier in square brackets, which is cut off
        // here; a text without "] " is passed on whole.
        const std::size_t bracket = reason.find("] ");
        reason = bracket == std::string::npos ? reason : reason.substr(bracket + 2);
        throw MapFileError(
            name + ": " +
            wording::fill(wording::translate("geomap", "JSONとして読めません: %1"), {reason}));
    }
    if (!twice.empty()) {
        throw MapFileError(
            name + ": " +
            wording::fill(wording::translate("geomap", "項目 %1 が1つの項目の中に2度あります"),
                          {twice}));
    }
    return parsed;
}

// Refuses the first key that is not in the list, and names the usable ones in the message. The
// entry readers call it before they read most fields, so a misspelt "strkie" is told as an unknown
// field and not as a missing "strike".
void onlyFields(const Json& object, const Place& place,
                std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : object.items()) {
        // "comment" is accepted in each object checked here, and its value is neither read nor
        // checked for type.
        bool known = key == "comment";
        for (const char* name : allowed) {
            known = known || key == name;
        }
        if (!known) {
            std::string names;
            for (const char* name : allowed) {
                names += (names.empty() ? "" : ", ") + std::string(name);
            }
            place.fail(key, wording::fill(
                                wording::translate(
                                    "geomap", "この項目には使えません（使える項目: %1, comment）"),
                                {names}));
        }
    }
}

// The pointer leads into `object` and lasts only as long as that does. A field written as null is
// found, not missing, so the typed readers refuse it for its type.
const Json* field(const Json& object, const char* name) {
    auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// An absent field gives nothing, while an empty string comes back as such; the caller decides
// whether the two differ.
std::optional<std::string> optionalText(const Json& object, const char* name, const Place& place) {
    const Json* value = field(object, name);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        place.fail(name, wording::translate("geomap", "文字列で書いてください"));
    }
    return value->get<std::string>();
}

// An empty string counts as missing here, so what is returned has at least one character.
std::string requiredText(const Json& object, const char* name, const Place& place) {
    std::optional<std::string> value = optionalText(object, name, place);
    if (!value || value->empty()) {
        place.fail(name, wording::translate("geomap", "ありません"));
    }
    return *value;
}

// Both bounds belong to the range. Whole numbers and fractions are accepted alike, but a number in
// quotes is refused.
double numberIn(const Json& value, const char* name, const Place& place, double low, double high) {
    if (!value.is_number()) {
        place.fail(name, wording::translate("geomap", "数値で書いてください"));
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < low || number > high) {
        place.fail(name,
                   wording::fill(wording::translate("geomap", "%1から%2までの数値で書いてください"),
                                 {numbers::plainText(low), numbers::plainText(high)}));
    }
    return number;
}

std::optional<double> number(const Json& object, const char* name, const Place& place, double low,
                             double high) {
    const Json* value = field(object, name);
    if (!value) {
        return std::nullopt;
    }
    return numberIn(*value, name, place, low, high);
}

// Absent means false. Only true and false are taken, not 0, 1 or a quoted word.
bool flag(const Json& object, const char* name, const Place& place) {
    const Json* value = field(object, name);
    if (!value) {
        return false;
    }
    if (!value->is_boolean()) {
        place.fail(name, wording::translate("geomap", "true か false で書いてください"));
    }
    return value->get<bool>();
}

const Json& arrayOf(const Json& object, const char* name, const Place& place, bool required) {
    // Static because a reference to it is returned: an absent optional array reads as an empty
    // one, and callers can loop over it without a test of their own.
    static const Json kEmpty = Json::array();
    const Json* value = field(object, name);
    if (!value) {
        if (required) {
            place.fail(name, wording::translate("geomap", "ありません"));
        }
        return kEmpty;
    }
    if (!value->is_array()) {
        place.fail(name, wording::translate("geomap", "配列で書いてください"));
    }
    return *value;
}

// Beyond these no sheet's ground nor anything on it lies.
constexpr double kHighest = 10000;
// In pixels of the map, the unit of a position written as [x, y]; both 0 and 400 are allowed.
constexpr double kMapEdge = 400;

// The form written decides how the numbers are meant. [120, 80, 35] is pixel x 120, y 80 at
// elevation 35; {"lon": 135.5, "lat": 35.2} sets `geographic` and puts longitude in `first`,
// latitude in `second`. Without a third number or "z" the elevation stays unset, which is not the
// same as 0.
MapPoint point(const Json& value, const char* name, const Place& place) {
    MapPoint p;
    if (value.is_array() && (value.size() == 2 || value.size() == 3)) {
        p.first = numberIn(value[0], name, place, 0, kMapEdge);
        p.second = numberIn(value[1], name, place, 0, kMapEdge);
        if (value.size() == 3) {
            p.elevation = numberIn(value[2], name, place, -kHighest, kHighest);
        }
        return p;
    }
    if (value.is_object()) {
        onlyFields(value, place, {"lon", "lat", "z"});
        const Json* lon = field(value, "lon");
        const Json* lat = field(value, "lat");
        // An object with only one of the two falls through to the message below, which shows both
        // accepted forms.
        if (lon && lat) {
            p.geographic = true;
            p.first = numberIn(*lon, name, place, -180, 180);
            p.second = numberIn(*lat, name, place, -90, 90);
            if (const Json* z = field(value, "z")) {
                p.elevation = numberIn(*z, name, place, -kHighest, kHighest);
            }
            return p;
        }
    }
    place.fail(name, wording::translate(
                         "geomap",
                         "位置は [x, y]（地図のピクセル）か {\"lon\": 経度, \"lat\": 緯度} で"
                         "書いてください。標高は3つ目の数か \"z\" で書けます"));
}

// Gives back one of two forms: exactly three points with `at`, strike and dip left unset, or no
// points and all three of these set. The writer's addPlane tells the forms apart by whether
// `points` is empty.
PlaneEntry planeEntry(const Json& object, const Place& place) {
    PlaneEntry plane;
    const Json& points = arrayOf(object, "points", place, false);
    // A single one of the three is enough to clash with points, so a "dip" left over beside three
    // points is refused and not silently ignored.
    const bool stated = field(object, "at") || field(object, "strike") || field(object, "dip");
    // An empty "points" array counts as none given, and the plane must then be stated by "at",
    // "strike" and "dip".
    if (!points.empty()) {
        if (stated) {
            place.fail("points", wording::translate(
                                     "geomap",
                                     "points の3点か、at と strike と dip か、どちらか一方で面を"
                                     "与えてください"));
        }
        if (points.size() != 3) {
            place.fail("points", wording::translate("geomap", "3点を与えてください"));
        }
        // Each point is read by its own form, so pixel and longitude-latitude points may stand
        // together in one plane.
        for (const Json& p : points) {
            plane.points.push_back(point(p, "points", place));
        }
        return plane;
    }
    const Json* at = field(object, "at");
    if (!at) {
        place.fail("at", wording::translate(
                             "geomap",
                             "ありません（面は at と strike と dip か、points の3点で与えます）"));
    }
    plane.at = point(*at, "at", place);
    // Strike and dip are text in the file: a bare number such as 40 is refused, "40" goes on to
    // the notation check.
    plane.strike = requiredText(object, "strike", place);
    plane.dip = requiredText(object, "dip", place);
    try {
        // Called only for its check; the result is dropped and the texts are kept as typed, which
        // lets the writer put them back unchanged.
        geology::parseAttitude(plane.strike, plane.dip, {"strike", "dip"});
    } catch (const geology::NotationError& wrong) {
        place.fail("", wrong.what());
    }
    return plane;
}

// A missing colour leaves `colour` unset; a colour that cannot be read is an error and does not
// fall back to none.
UnitEntry unitEntry(const Json& value, const Place& place) {
    if (!value.is_object()) {
        place.fail("", wording::translate("geomap", "{\"name\": …} の形で書いてください"));
    }
    onlyFields(value, place, {"name", "colour"});
    UnitEntry unit;
    unit.name = requiredText(value, "name", place);
    if (std::optional<std::string> colour = optionalText(value, "colour", place)) {
        unit.colour = parseColour(*colour);
        if (!unit.colour) {
            place.fail(
                "colour",
                wording::fill(wording::translate("geomap", "色は #rrggbb の形で書いてください: %1"),
                              {*colour}));
        }
    }
    return unit;
}

// The caller has already made sure that `value` is an object and that "base_of" is there, as it
// needs the name for the label in `place`.
ContactEntry contactEntry(const Json& value, const Place& place) {
    ContactEntry contact;
    contact.baseOf = requiredText(value, "base_of", place);
    onlyFields(
        value, place,
        {"base_of", "at", "strike", "dip", "points", "beds", "beds_downward", "unconformity"});
    contact.plane = planeEntry(value, place);
    double total = 0;
    for (const Json& thickness : arrayOf(value, "beds", place, false)) {
        contact.beds.push_back(
            numberIn(thickness, "beds", place, 0, geology::kThickestSequenceMetres));
        // numberIn lets its lower bound through, so a thickness of exactly 0 has to be refused
        // separately.
        if (contact.beds.back() == 0) {
            place.fail("beds", wording::translate("geomap", "層厚は正の数(m)で書いてください"));
        }
        total += contact.beds.back();
    }
    // Each bed may reach the limit by itself, so the sum needs its own test: two beds of the full
    // thickness pass the one above and fail here.
    if (total > geology::kThickestSequenceMetres) {
        place.fail("beds", wording::fill(wording::translate("geomap", "層厚の合計は%1mまでです"),
                                         {numbers::plainText(geology::kThickestSequenceMetres)}));
    }
    contact.bedsDownward = flag(value, "beds_downward", place);
    contact.unconformity = flag(value, "unconformity", place);
    return contact;
}

// The compass point is checked by looking up its azimuth, but the text itself is returned and
// kept.
std::string compassText(const Json& object, const char* name, const Place& place) {
    const std::string point = requiredText(object, name, place);
    if (!compassAzimuth(point)) {
        place.fail(name, wording::fill(
                             wording::translate("geomap",
                                                "方位は N、NE、E、SE、S、SW、W、NW のどれかで書いて"
                                                "ください: %1"),
                             {point}));
    }
    return point;
}

FaultEntry faultEntry(const Json& value, const Place& place) {
    FaultEntry fault;
    fault.name = requiredText(value, "name", place);
    onlyFields(value, place,
               {"name", "at", "strike", "dip", "points", "throw", "slip", "down", "after"});
    fault.plane = planeEntry(value, place);
    fault.throwMetres = number(value, "throw", place, 0, kHighest);
    if (const Json* slip = field(value, "slip")) {
        if (!slip->is_object()) {
            place.fail("slip", wording::translate(
                                   "geomap",
                                   "{\"pitch\": \"40E\", \"distance\": 120} の形で書いてください"));
        }
        // The slip's fields are checked against their own list, apart from the fault's.
        onlyFields(*slip, place, {"pitch", "distance"});
        const std::string pitch = requiredText(*slip, "pitch", place);
        // Only the pitch is in the text; the distance is a field of its own and is filled in below
        // before the entry is stored.
        std::optional<SlipEntry> read = parsePitch(pitch);
        if (!read) {
            place.fail("pitch", wording::fill(wording::translate(
                                                  "geomap",
                                                  "ピッチは角度と走向線の端の方位で書いてください"
                                                  "（例: 40E）: %1"),
                                              {pitch}));
        }
        std::optional<double> distance = number(*slip, "distance", place, 0, kHighest);
        if (!distance) {
            place.fail("distance", wording::translate("geomap", "ありません"));
        }
        read->distance = *distance;
        fault.slip = read;
    }
    // Equal means both given or neither, and either is refused. A throw of 0 counts as given,
    // since the test asks whether there is a value and not how large it is.
    if (fault.throwMetres.has_value() == fault.slip.has_value()) {
        place.fail("", wording::translate(
                           "geomap",
                           "断層の変位は throw（落差）か slip（ネットスリップ）のどちらか一方で"
                           "与えてください"));
    }
    fault.down = compassText(value, "down", place);
    // An empty text stands for no "after" at all; checkBases then looks up no unit for it.
    fault.after = optionalText(value, "after", place).value_or("");
    return fault;
}

// Every unit but the lowest has one base, given once: by a contact, or as a face of the beds
// laid on one.
void checkBases(const MapDocument& map, const Place& file) {
    std::map<std::string, std::size_t> unitIndex;
    for (std::size_t k = 0; k < map.units.size(); ++k) {
        if (!unitIndex.emplace(map.units[k].name, k).second) {
            file.entry(unitLabel(k, map.units[k].name))
                .fail("name", wording::translate("geomap", "同じ名前の地層がすでにあります"));
        }
    }
    // The units run from the top down, so the last is the lowest. The subtraction needs at least
    // one unit; parseMapText has refused fewer than two by now.
    const std::size_t lowest = map.units.size() - 1;
    // For each unit the label of the contact that gave its base; empty means not given yet.
    std::vector<std::string> givenBy(map.units.size());
    for (std::size_t c = 0; c < map.contacts.size(); ++c) {
        const ContactEntry& contact = map.contacts[c];
        const Place place = file.entry(contactLabel(c, contact.baseOf));
        auto found = unitIndex.find(contact.baseOf);
        if (found == unitIndex.end()) {
            place.fail("base_of",
                       wording::translate("geomap", "その名前の地層は units にありません"));
        }
        // Signed, because counting upward may lead below 0, where an unsigned index would wrap
        // round to a huge one.
        const long base = static_cast<long>(found->second);
        const long step = contact.bedsDownward ? 1 : -1;
        // Each bed adds one base beyond the contact's own. With four units (lowest = 3) and a
        // contact at unit 1, one bed downward gives last = 2, so units 1 and 2 get their bases;
        // two downward give 3, the lowest, and two upward give -1, and both of these are refused.
        const long last = base + step * static_cast<long>(contact.beds.size());
        if (last < 0 || last >= static_cast<long>(lowest) || base >= static_cast<long>(lowest)) {
            place.fail(
                contact.beds.empty() ? "base_of" : "beds",
                base >= static_cast<long>(lowest)
                    ? wording::translate(
                          "geomap", "最下位の地層はすべての接触面の下にあるので、基底がありません")
                : contact.bedsDownward
                    ? wording::translate("geomap",
                                         "層の数だけの地層が下にありません（最下位の地層には"
                                         "基底がありません）")
                    : wording::translate("geomap", "層の数だけの地層が上にありません"));
        }
        // Steps up or down, so the end is found by equality after the unit is marked; without beds
        // the loop runs once. The range test above makes sure that `last` is reached inside the
        // vector.
        for (long unit = base;; unit += step) {
            std::string& by = givenBy[static_cast<std::size_t>(unit)];
            if (!by.empty()) {
                place.fail(
                    "base_of",
                    wording::fill(wording::translate("geomap", "%1の基底は %2 も与えています"),
                                  {map.units[static_cast<std::size_t>(unit)].name, by}));
            }
            by = contactLabel(c, contact.baseOf);
            if (unit == last) {
                break;
            }
        }
    }
    // The lowest unit is left out, since it lies under all the contacts and has no base to give.
    for (std::size_t k = 0; k < lowest; ++k) {
        if (givenBy[k].empty()) {
            file.entry(unitLabel(k, map.units[k].name))
                .fail("", wording::fill(
                              wording::translate("geomap",
                                                 "基底がありません: \"base_of\": \"%1\" の接触面を"
                                                 "与えてください"),
                              {map.units[k].name}));
        }
    }
    // Fault names are held apart from unit names: two faults may not share one, but a fault and a
    // unit may.
    std::set<std::string> faultNames;
    for (std::size_t f = 0; f < map.faults.size(); ++f) {
        const Place place = file.entry(faultLabel(f, map.faults[f].name));
        if (!faultNames.insert(map.faults[f].name).second) {
            place.fail("name", wording::translate("geomap", "同じ名前の断層がすでにあります"));
        }
        if (!map.faults[f].after.empty() && !unitIndex.count(map.faults[f].after)) {
            place.fail("after",
                       wording::translate("geomap", "その名前の地層は units にありません"));
        }
    }
}

}  // namespace

// Reads the units before contacts and faults whatever their order in the file, since fields are
// looked up by name. Nothing is returned until checkBases has passed, so a caller gets either a
// checked document or an exception.
MapDocument parseMapText(std::string_view text, const std::string& name) {
    // Tested here as well because the text may come from a caller other than readMapFile.
    if (text.size() > kLargestMapFile) {
        throw MapFileError(
            name + ": " +
            wording::fill(wording::translate(
                              "geomap", "地質図のファイルとしては大きすぎます（%1バイトまで）"),
                          {std::to_string(kLargestMapFile)}));
    }
    const Json json = parseJson(text, name);
    const Place file(name, "");
    if (!json.is_object()) {
        file.fail("", wording::translate(
                          "geomap",
                          "{\"sheet\": …, \"units\": […], \"contacts\": […]} の形のJSONで書いて"
                          "ください"));
    }
    onlyFields(json, file, {"sheet", "datum", "enlarged", "units", "contacts", "faults"});
    MapDocument map;
    map.sheet = requiredText(json, "sheet", file);
    if (std::optional<std::string> datum = optionalText(json, "datum", file)) {
        map.datum = geo::datumNamed(*datum);
        if (!map.datum) {
            file.fail("datum", wording::fill(
                                   wording::translate("geomap",
                                                      "測地系は Tokyo、JGD2000、JGD2011、JGD2024 の"
                                                      "どれかで書いてください: %1"),
                                   {*datum}));
        }
    }
    map.enlarged = flag(json, "enlarged", file);

    const Json& units = arrayOf(json, "units", file, true);
    // With fewer than two units there would be no contact to lay; the lower bound also keeps the
    // arithmetic in checkBases from wrapping.
    if (units.size() < 2 || units.size() > kMostUnits) {
        file.fail("units", wording::fill(wording::translate("geomap", "地層は2つから%1までです"),
                                         {std::to_string(kMostUnits)}));
    }
    for (std::size_t k = 0; k < units.size(); ++k) {
        map.units.push_back(
            unitEntry(units[k], file.entry(wording::fill(wording::translate("geomap", "units[%1]"),
                                                         {std::to_string(k)}))));
    }
    const Json& contacts = arrayOf(json, "contacts", file, true);
    for (std::size_t k = 0; k < contacts.size(); ++k) {
        // Two places for each contact: this one has only the index, for errors met before
        // "base_of" is known, and the labelled one below serves for the rest.
        const Place unnamed = file.entry(
            wording::fill(wording::translate("geomap", "contacts[%1]"), {std::to_string(k)}));
        if (!contacts[k].is_object()) {
            unnamed.fail("", wording::translate("geomap", "{\"base_of\": …} の形で書いてください"));
        }
        const std::string baseOf = requiredText(contacts[k], "base_of", unnamed);
        map.contacts.push_back(contactEntry(contacts[k], file.entry(contactLabel(k, baseOf))));
    }
    // Faults may be left out, whereas "units" and "contacts" must be present. An empty "contacts"
    // gets past the reading but fails in checkBases, as at least one unit then lacks its base.
    const Json& faults = arrayOf(json, "faults", file, false);
    if (faults.size() > kMostFaults) {
        file.fail("faults", wording::fill(wording::translate("geomap", "断層は%1までです"),
                                          {std::to_string(kMostFaults)}));
    }
    for (std::size_t k = 0; k < faults.size(); ++k) {
        const Place unnamed = file.entry(
            wording::fill(wording::translate("geomap", "faults[%1]"), {std::to_string(k)}));
        if (!faults[k].is_object()) {
            unnamed.fail("", wording::translate("geomap", "{\"name\": …} の形で書いてください"));
        }
        const std::string name = requiredText(faults[k], "name", unnamed);
        map.faults.push_back(faultEntry(faults[k], file.entry(faultLabel(k, name))));
    }
    checkBases(map, file);
    return map;
}

MapDocument readMapFile(const std::filesystem::path& file) {
    // The text is a temporary that lives until the call returns; the document holds its own copies
    // of the strings.
    return parseMapText(readSmallFile(file), file.string());
}

std::filesystem::path sheetOf(const std::filesystem::path& mapFile, const MapDocument& map) {
    const std::filesystem::path sheet(map.sheet);
    // For "maps/a.json" and a sheet "s.png" this gives "maps/s.png". A map file named without a
    // folder has an empty parent, and the sheet's path then stays as written.
    return sheet.is_absolute() ? sheet : mapFile.parent_path() / sheet;
}

// Takes capital and small hex digits. Each digit shifts the ones before it by four bits: "#e0c070"
// runs 14, 224, 3596 and so on up to 0xe0c070.
std::optional<ui::Rgb> parseColour(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    ui::Rgb colour = 0;
    for (char c : text.substr(1)) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) {
            return std::nullopt;
        }
        colour = colour * 16 + static_cast<ui::Rgb>(digit);
    }
    return colour;
}

std::string colourText(ui::Rgb colour) {
    // Room for "#", six digits and the closing zero. The mask keeps the number to six digits and
    // the padding fills short ones: 255 becomes "#0000ff". Letters come out small, so a colour
    // typed in capitals is written back in small ones.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFF));
    return text;
}

}  // namespace geomap
