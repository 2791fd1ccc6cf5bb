/*
 * Edits a geological map held as a document of units, contacts and faults, and paints it over the
 * sheet's picture. The document is shown as one list, youngest first, and chosen_ is a position in
 * that list, not in the units or faults. An edit works on a copy and hands it to commit(), which
 * tests it, replaces document_ and lets changed() refresh the list and the picture. Painting needs
 * keepMapUnder() first, since taking the map off means putting that saved picture back. The map
 * last painted stays in shown_ for the depth readout and the section bars.
 */
#include "viewer/GeoMapTool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "geo/SheetExtent.h"
#include "geomap/Compass.h"
#include "geomap/ContactDepth.h"
#include "geomap/MapFile.h"
#include "geomap/MapLaying.h"
#include "geomap/StructureContours.h"
#include "numbers/TypedNumbers.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

// Only marked for translation here; the text is looked up when a dialog opens, since a constant
// cannot hold the translated wording.
constexpr const char* kMapFiles = WORDING_NOOP("viewer", "地質図(*.json)|*.json");

// Degrees to a millionth, without an exponent: a plane the window traced, written so that the
// file lays it again within a hair of where it was.
std::string degreesText(double degrees) {
    char text[48];
    std::snprintf(text, sizeof text, "%.6f", std::round(degrees * 1e6) / 1e6);
    std::string s = text;
    // Six decimals are printed, so the point stops the stripping before it reaches the whole
    // number: 100 goes from "100.000000" to "100." and then to "100", while 18.434949 stays as it
    // is.
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') {
        s.pop_back();
    }
    // A tiny negative value rounds to minus zero and would otherwise be written "-0".
    return s == "-0" ? "0" : s;
}

// Brings an angle into 0 up to but not including 360. It rounds before taking the remainder, so
// 359.9999999 becomes 360 and then 0, and -90 becomes 270. The rounding also lets callers compare
// with 90 or 180 exactly.
double withinOneTurn(double degrees) {
    degrees = std::fmod(std::round(degrees * 1e6) / 1e6, 360.0);
    return degrees < 0 ? degrees + 360 : degrees;
}

// "N18.434949°E" as files on the ground write a strike.
std::string strikeText(double strike) {
    strike = withinOneTurn(strike);
    // Opposite strikes are the same line, so 0 and 180 share one text, as do 90 and 270 below.
    if (strike == 0 || strike == 180) {
        return "NS";
    }
    if (strike == 90 || strike == 270) {
        return "EW";
    }
    if (strike < 90) {
        return "N" + degreesText(strike) + "°E";
    }
    // From here on the angle is measured from the nearer of south and north: 120 gives "S60°E",
    // 200 gives "S20°W" and 300 gives "N60°W".
    if (strike < 180) {
        return "S" + degreesText(180 - strike) + "°E";
    }
    if (strike < 270) {
        return "S" + degreesText(strike - 180) + "°W";
    }
    return "N" + degreesText(360 - strike) + "°W";
}

// "30°SE": the dip and the quadrant, or the point, it dips towards.
std::string dipText(double dip, double direction) {
    direction = withinOneTurn(direction);
    static const char* const kPoints[] = {"N", "E", "S", "W"};
    static const char* const kQuadrants[] = {"NE", "SE", "SW", "NW"};
    // The direction is below 360, so the quarter is 0 to 3 and fits both tables. 180 is exactly
    // quarter 2 and gives "S"; 135 lies inside quarter 1 and gives "SE".
    const int quarter = static_cast<int>(direction / 90);
    return degreesText(dip) + "°" +
           (direction == quarter * 90.0 ? kPoints[quarter] : kQuadrants[quarter]);
}

// Writes the two map coordinates only; the height of the point is left out.
std::string positionText(const geomap::MapPoint& p) {
    return degreesText(p.first) + "," + degreesText(p.second);
}

}  // namespace

void GeoMapTool::click() {
    // Has to be set before showList(), which does nothing while the window has not been opened.
    windowOpen_ = true;
    form_.services_.showWindow("Form5", std::nullopt);
    form_.services_.setText("Form5.Text1", "");
    showList();
}

// Merges units and faults into one list, youngest first. A fault is placed just above the unit its
// `after` names, and faults with the same place keep their order in the document. With units A, B,
// C, a fault F1 with an empty `after` and F2 after B, the list is F1, A, F2, B, C. An Entry's
// index counts within the faults or within the units, depending on its flag.
std::vector<GeoMapTool::Entry> GeoMapTool::entries() const {
    auto afterOf = [&](const geomap::FaultEntry& fault) {
        for (std::size_t k = 0; k < document_.units.size(); ++k) {
            if (document_.units[k].name == fault.after) {
                return k;
            }
        }
        // An empty `after`, or one that names no unit, puts the fault at the top.
        return std::size_t{0};
    };
    std::vector<Entry> list;
    // At least one round is made, so that faults are listed even while there are no units.
    for (std::size_t k = 0; k < std::max<std::size_t>(document_.units.size(), 1); ++k) {
        for (std::size_t f = 0; f < document_.faults.size(); ++f) {
            if (afterOf(document_.faults[f]) == k) {
                list.push_back({true, f});
            }
        }
        if (k < document_.units.size()) {
            list.push_back({false, k});
        }
    }
    return list;
}

std::vector<std::string> GeoMapTool::entryLines() const {
    std::vector<std::string> lines;
    const std::vector<Entry> list = entries();
    for (std::size_t e = 0; e < list.size(); ++e) {
        std::string line = e == chosen_ ? "▶ " : "　 ";
        if (list[e].fault) {
            const geomap::FaultEntry& fault = document_.faults[list[e].index];
            // A fault is described by a throw or by a slip. The second wording reads slip without
            // testing it, so an entry with no throw must hold a slip.
            line +=
                fault.throwMetres
                    ? wording::fill(
                          wording::translate("viewer", "断層 %1　落差 %2m、%3 側が落ちた"),
                          {fault.name, degreesText(*fault.throwMetres), fault.down})
                    : wording::fill(wording::translate(
                                        "viewer", "断層 %1　ネットスリップ %2m、%3 側が動いた"),
                                    {fault.name, degreesText(fault.slip->distance), fault.down});
            lines.push_back(line);
            continue;
        }
        const geomap::UnitEntry& unit = document_.units[list[e].index];
        line += unit.name + "　" + geomap::colourText(unit.colour.value_or(0)) + "　";
        // The last unit has nothing under it, so it is marked as the lowest instead of being
        // reported as lacking a base.
        const bool lowest = list[e].index + 1 == document_.units.size();
        std::string base = lowest ? wording::translate("viewer", "（最下位）")
                                  : wording::translate("viewer", "基底なし");
        for (const geomap::ContactEntry& contact : document_.contacts) {
            if (contact.baseOf == unit.name) {
                const geomap::PlaneEntry& plane = contact.plane;
                // A plane is given either by three points or by one position with a strike and a
                // dip. With no points the position must be there, as it is read unchecked.
                base = plane.points.empty()
                           ? wording::fill(wording::translate("viewer", "基底 %1 %2（%3）"),
                                           {plane.strike, plane.dip, positionText(*plane.at)})
                           : wording::fill(
                                 wording::translate("viewer", "基底 3点（%1）（%2）（%3）"),
                                 {positionText(plane.points[0]), positionText(plane.points[1]),
                                  positionText(plane.points[2])});
                if (contact.unconformity) {
                    base += wording::translate("viewer", "、不整合");
                }
            }
        }
        lines.push_back(line + base);
    }
    return lines;
}

// Rewrites the whole list in the label, one entry to a line. Call it after a change to chosen_ as
// well as to the document, because the mark of the chosen entry is part of the text.
void GeoMapTool::showList() {
    if (!windowOpen_) {
        return;
    }
    std::string text;
    for (const std::string& line : entryLines()) {
        text += (text.empty() ? "" : "\n") + line;
    }
    form_.services_.setText("Form5.Label1", text);
}

// Gives the grid and the extent that laying, painting, depths and section bars have to share. It
// is built anew at each call from the form's current parameters.
geomap::MapFrame GeoMapTool::frame() const {
    geomap::MapFrame frame{geology::GridFrame::squareCells(form_.params().cellSpacingMetres),
                           std::nullopt, std::nullopt, true};
    // The extent comes from the header of the sheet in use and stays empty while enlarged sheets
    // are viewed.
    if (!form_.params().viewsEnlargedSheets) {
        frame.extent = geo::extentOfSheet(form_.headerInUse());
    }
    return frame;
}

// Lays the document on the current elevations, or tells the user why it cannot and returns
// nothing. Callers need no message of their own.
std::optional<geomap::GeologicalMap> GeoMapTool::laid() {
    // A contact parts two units, so with fewer than two there is nothing to lay.
    if (document_.units.size() < 2) {
        form_.showMessage(wording::translate("viewer", "地質図にはまだ接触面がありません"));
        return std::nullopt;
    }
    try {
        return geomap::layMap(document_, form_.state().elevation, frame(),
                              wording::translate("viewer", "地質図"));
    } catch (const std::exception& wrong) {
        form_.showMessage(wrong.what());
        return std::nullopt;
    }
}

// Draws straight onto the form's picture. The caller must have run keepMapUnder() on a picture
// without the map, or the old one cannot be brought back.
void GeoMapTool::paint(const geomap::GeologicalMap& map) {
    const double cell = form_.params().cellSpacingMetres;
    const geomap::MapFrame where = frame();
    const geomap::MapDrawing drawing =
        geomap::drawingOf(map, form_.state().elevation, where.grid, {cell, cell});
    geomap::paintMap(form_.map_, map, drawing);
    // Contours belong to the contact chosen at this moment. If the choice is a fault or the lowest
    // unit, the map is painted without them though the interval is kept.
    if (contourInterval_) {
        if (std::optional<std::size_t> k = contactChosen()) {
            geomap::paintStructureContours(
                form_.map_, geomap::structureContours(map, *k, *contourInterval_, where.grid));
        }
    }
    // Kept last, so that showDepthAt() and paintSectionBar() answer from the map now on the
    // picture.
    shown_ = map;
}

void GeoMapTool::draw() {
    // Laid before the old map is taken off, so a failure leaves the picture as it was.
    std::optional<geomap::GeologicalMap> map = laid();
    if (!map) {
        return;
    }
    // This order matters: taking off restores the bare picture, and only then may it be copied.
    // Taking off also clears the contour interval, so this draws a map without contours.
    takeOff();
    keepMapUnder();
    paint(*map);
    form_.services_.setVisible("Command1", true);
}

// Copies the picture and notes what was on it: whether beds were laid, and where the section line
// ran. Both can change while the map is shown, and removal has to allow for that.
void GeoMapTool::keepMapUnder() {
    const ViewerState& s = form_.state();
    mapUnder_ = form_.map_;
    drawnOverBeds_ = form_.beds_.laid();
    bandUnder_.reset();
    if (s.bandOnMap) {
        bandUnder_ = Band{s.bandStartX, s.bandStartY, s.bandEndX, s.bandEndY};
    }
}

void GeoMapTool::takeOff() {
    // Beds laid after the map was drawn are not in the saved picture. They are removed first, so
    // that they do not count as laid once that picture is back.
    if (drawn() && !drawnOverBeds_ && form_.beds_.laid()) {
        form_.beds_.remove();
    }
    removeFromMap();
}

// Puts the saved picture back and then corrects the section line on it. Without a saved picture it
// only clears the fields.
void GeoMapTool::removeFromMap() {
    if (mapUnder_) {
        ui::Canvas& map = form_.map_;
        const ViewerState& s = form_.state();
        // Read before the picture is replaced, since the saved one brings its own draw mode along;
        // it is set again at the end.
        const ui::DrawMode mode = map.drawMode();
        map = *mapUnder_;
        // The section line as it is now, in place of the one the map was drawn over.
        map.setDrawMode(ui::DrawMode::invert);
        // Drawing a line a second time in invert mode erases it. The saved line is erased and the
        // present one drawn, so if the two are the same the picture ends up unchanged.
        if (bandUnder_) {
            map.drawLine(bandUnder_->x1, bandUnder_->y1, bandUnder_->x2, bandUnder_->y2);
        }
        if (s.bandOnMap) {
            map.drawLine(s.bandStartX, s.bandStartY, s.bandEndX, s.bandEndY);
        }
        map.setDrawMode(mode);
    }
    forgetMapUnder();
}

// Drops the saved picture and what was noted with it, leaving the visible picture alone. The
// contour interval goes too, so a caller that wants to keep it must copy it beforehand.
void GeoMapTool::forgetMapUnder() {
    mapUnder_.reset();
    shown_.reset();
    contourInterval_.reset();
    drawnOverBeds_ = false;
    bandUnder_.reset();
}

// Follows up a replaced document: marks it unsaved, keeps the choice in range, and rewrites the
// list and the drawn map.
void GeoMapTool::changed() {
    unsaved_ = true;
    // If the last of five entries is removed, chosen_ goes from 4 to 3. An empty list gives 0,
    // which avoids subtracting one from a size of zero.
    chosen_ = std::min(chosen_, entries().empty() ? 0 : entries().size() - 1);
    showList();
    if (drawn()) {
        // Saved because takeOff() clears it; it has to be back in place before paint() reads it.
        const std::optional<double> interval = contourInterval_;
        // Unlike draw(), this takes the old map off before laying the new one: the old map no
        // longer matches the document, so it must go even when the new one cannot be laid.
        takeOff();
        if (std::optional<geomap::GeologicalMap> map = laid()) {
            keepMapUnder();
            contourInterval_ = interval;
            paint(*map);
        }
    }
}

void GeoMapTool::previous() {
    if (chosen_ > 0) {
        --chosen_;
    }
    showList();
}

void GeoMapTool::next() {
    // Adding to chosen_ rather than subtracting from the size keeps the test right for an empty
    // list.
    if (chosen_ + 1 < entries().size()) {
        ++chosen_;
    }
    showList();
}

// Gives the index of the chosen unit if it has a unit below it, and nothing for a fault or the
// lowest unit. The same number serves as the contact's index in the laid map: with three units it
// can be 0 or 1.
std::optional<std::size_t> GeoMapTool::contactChosen() const {
    const std::vector<Entry> list = entries();
    if (chosen_ >= list.size() || list[chosen_].fault ||
        list[chosen_].index + 1 >= document_.units.size()) {
        return std::nullopt;
    }
    return list[chosen_].index;
}

// Turns the plane in use into a document entry with a position, a strike and a dip, or asks the
// user to settle a plane first.
std::optional<geomap::PlaneEntry> GeoMapTool::tracedPlane() {
    const ViewerState& s = form_.state();
    if (!s.planeInUse) {
        form_.showMessage(wording::translate(
            "viewer", "先に露頭線か三点法で面を決めてください。決めた面を地質図に加えます"));
        return std::nullopt;
    }
    // The plane as the trace laid it, in degrees from its own factors: a plane of the outcrop
    // tool, made of its fixed decimals, is the very plane those make.
    const geology::Plane& plane = form_.plane_;
    const double row = plane.rowFactor(), col = plane.colFactor();
    // The slope across the rows and columns against the vertical factor: row 1, column 0 and
    // cosine factor 1 give a dip of 45 degrees.
    const double dip =
        std::atan2(std::hypot(row, col), plane.cosDipFactor()) * 180 / std::numbers::pi;
    // The azimuth the plane dips towards, clockwise from north. Rows count southwards, hence the
    // minus sign: row 0 and column 1 give 90, east, and row 1 and column 0 give 180, south. With
    // no slope there is no direction, and 0 stands in for it.
    const double direction =
        std::hypot(row, col) == 0 ? 0 : std::atan2(col, -row) * 180 / std::numbers::pi;
    const double cell = form_.params().cellSpacingMetres;
    geomap::PlaneEntry entry;
    // Map coordinates run two to a cell, and the second one grows southwards. With cells of 50 m,
    // a reference 100 m east and 150 m south becomes 4,6.
    entry.at = geomap::MapPoint{2 * plane.reference().east / cell,
                                -2 * plane.reference().north / cell, false, plane.refHeight()};
    // A dip that would be written as 0 has no meaningful strike, so a fixed text is used instead
    // of a direction made of rounding noise.
    const bool level = std::round(dip * 1e6) == 0;
    entry.strike = level ? "EW" : strikeText(direction - 90);
    // The dip direction is taken from the rounded strike, so both texts rest on one number. A
    // plane dipping 30 degrees towards 120 has strike 30 and is written "N30°E" and "30°SE".
    entry.dip = level ? "0" : dipText(dip, withinOneTurn(direction - 90) + 90);
    return entry;
}

// Asks for a unit's or a fault's name. An empty answer takes `otherwise`, and if that is empty too
// the result is nothing, which callers treat as giving up.
std::optional<std::string> GeoMapTool::askName(const std::string& prompt,
                                               const std::string& otherwise, bool unit) {
    std::string name = form_.services_.inputBox(prompt);
    if (name.empty()) {
        name = otherwise;
    }
    if (name.empty()) {
        return std::nullopt;
    }
    // Units are compared with units and faults with faults, so a unit and a fault may share a
    // name. The comparison uses document_, not the caller's working copy.
    const bool taken =
        unit ? std::any_of(document_.units.begin(), document_.units.end(),
                           [&](const geomap::UnitEntry& u) { return u.name == name; })
             : std::any_of(document_.faults.begin(), document_.faults.end(),
                           [&](const geomap::FaultEntry& f) { return f.name == name; });
    // The name offered as `otherwise` is let through, so that an edit can keep the entry's own
    // name.
    if (taken && name != otherwise) {
        form_.showMessage(
            wording::fill(wording::translate("viewer", unit ? "同じ名前の地層がすでにあります: %1"
                                                            : "同じ名前の断層がすでにあります: %1"),
                          {name}));
        return std::nullopt;
    }
    return name;
}

// An empty answer takes the colour offered. Text that cannot be read as a colour gets a message
// and an empty result, on which callers stop without changing the document.
std::optional<ui::Rgb> GeoMapTool::askColour(const std::string& name, ui::Rgb otherwise) {
    const std::string typed = form_.services_.inputBox(wording::fill(
        wording::translate("viewer", "%1の色を #rrggbb で入力してください（空欄: %2）"),
        {name, geomap::colourText(otherwise)}));
    if (typed.empty()) {
        return otherwise;
    }
    std::optional<ui::Rgb> colour = geomap::parseColour(typed);
    if (!colour) {
        form_.showMessage(wording::fill(
            wording::translate("viewer", "色は #rrggbb の形で入力してください: %1"), {typed}));
    }
    return colour;
}

// Adds the traced plane as a contact. The first contact needs both its units named; a later one
// brings a single new unit, which goes on top or right below a named unit.
void GeoMapTool::addContact() {
    std::optional<geomap::PlaneEntry> plane = tracedPlane();
    if (!plane) {
        return;
    }
    // The prompts fill in a copy, so leaving at any of them keeps document_ as it was.
    geomap::MapDocument map = document_;
    if (map.units.empty()) {
        std::optional<std::string> above = askName(
            wording::translate("viewer", "接触面の上の地層の名前を入力してください"), "", true);
        if (!above) {
            return;
        }
        std::optional<ui::Rgb> aboveColour = askColour(*above, geomap::paletteColour(0));
        if (!aboveColour) {
            return;
        }
        map.units.push_back({*above, aboveColour});
        std::optional<std::string> below = askName(
            wording::translate("viewer", "接触面の下の地層の名前を入力してください"), "", true);
        if (!below) {
            return;
        }
        // askName() looks only at document_, which has no units yet, so the two new names have to
        // be compared here.
        if (*below == *above) {
            form_.showMessage(wording::fill(
                wording::translate("viewer", "同じ名前の地層がすでにあります: %1"), {*below}));
            return;
        }
        std::optional<ui::Rgb> belowColour = askColour(*below, geomap::paletteColour(1));
        if (!belowColour) {
            return;
        }
        map.units.push_back({*below, belowColour});
        map.contacts.push_back({*above, *plane, {}, false, false});
    } else {
        std::optional<std::string> name =
            askName(wording::translate("viewer", "新しい地層の名前を入力してください"), "", true);
        if (!name) {
            return;
        }
        std::optional<ui::Rgb> colour = askColour(*name, geomap::paletteColour(map.units.size()));
        if (!colour) {
            return;
        }
        const std::string aboveName = form_.services_.inputBox(
            wording::fill(wording::translate("viewer",
                                             "接触面の上にある地層の名前を入力してください（空欄: "
                                             "%1がいちばん上になります）"),
                          {*name}));
        if (aboveName.empty()) {
            // The new unit on top of them all: the contact is its base.
            map.units.insert(map.units.begin(), {*name, colour});
            map.contacts.push_back({*name, *plane, {}, false, false});
        } else {
            auto above =
                std::find_if(map.units.begin(), map.units.end(),
                             [&](const geomap::UnitEntry& u) { return u.name == aboveName; });
            if (above == map.units.end()) {
                form_.showMessage(wording::fill(
                    wording::translate("viewer", "その名前の地層はありません: %1"), {aboveName}));
                return;
            }
            // The new unit goes in right below: the contact is the base of the unit above it,
            // whose old base becomes the new unit's.
            for (geomap::ContactEntry& contact : map.contacts) {
                // With A over B, adding N below A turns the order into A, N, B: the old contact
                // becomes the base of N and the traced plane the base of A. If the named unit is
                // the lowest, no contact matches, N becomes the lowest and the traced plane is the
                // named unit's base.
                if (contact.baseOf == aboveName) {
                    // A contact with beds fixes the bases of several neighbouring units by
                    // thickness, and a unit put in between would shift them.
                    if (!contact.beds.empty()) {
                        form_.showMessage(wording::translate(
                            "viewer", "層厚で決めた基底のところには接触面を加えられません"));
                        return;
                    }
                    contact.baseOf = *name;
                }
            }
            // `above` is still valid here, because only the contacts have been changed since it
            // was found.
            map.units.insert(above + 1, {*name, colour});
            map.contacts.push_back({aboveName, *plane, {}, false, false});
        }
    }
    commit(std::move(map));
}

// Edits reach document_ through here. With two or more units the map has to survive being written
// as file text and read back, and being laid on the present elevations. If either throws, the user
// sees the reason, false is returned and document_ is untouched. Smaller documents, such as faults
// alone, are taken without these tests.
bool GeoMapTool::commit(geomap::MapDocument map) {
    if (map.units.size() >= 2) {
        const std::string name = wording::translate("viewer", "地質図");
        try {
            geomap::MapDocument checked = map;
            // A map that has not been saved may have no sheet name yet. The copy under test gets
            // one, and `map` itself keeps its empty field.
            if (checked.sheet.empty()) {
                checked.sheet = "sheet.mem";
            }
            // The results of this call and the next are thrown away; they are made for the
            // exceptions they raise.
            geomap::parseMapText(geomap::mapFileText(checked), name);
            geomap::layMap(map, form_.state().elevation, frame(), name);
        } catch (const std::exception& wrong) {
            form_.showMessage(wrong.what());
            return false;
        }
    }
    document_ = std::move(map);
    changed();
    return true;
}

// Adds the traced plane as a fault with a throw and a side that went down. Answers that do not
// pass end the dialogue before the document is copied.
void GeoMapTool::addFault() {
    std::optional<geomap::PlaneEntry> plane = tracedPlane();
    if (!plane) {
        return;
    }
    // With two faults present the name offered is F3.
    const std::string proposed = "F" + std::to_string(document_.faults.size() + 1);
    std::optional<std::string> name = askName(
        wording::fill(wording::translate("viewer", "断層の名前を入力してください（空欄: %1）"),
                      {proposed}),
        proposed, false);
    if (!name) {
        return;
    }
    const std::string typed =
        form_.services_.inputBox(wording::translate("viewer", "落差(m)を入力してください"));
    const std::optional<double> throwMetres = numbers::readDecimal(typed);
    // Both ends are allowed, so a throw of 0 is accepted.
    if (!throwMetres || *throwMetres < 0 || *throwMetres > 10000) {
        form_.showMessage(wording::fill(
            wording::translate("viewer", "落差は0から10000までの数(m)で入力してください: %1"),
            {typed}));
        return;
    }
    const std::string down = form_.services_.inputBox(wording::translate(
        "viewer", "落ちた側の方位を N、NE、E、SE、S、SW、W、NW のどれかで入力してください"));
    if (!geomap::compassAzimuth(down)) {
        form_.showMessage(wording::fill(
            wording::translate("viewer",
                               "方位は N、NE、E、SE、S、SW、W、NW のどれかで入力してください: %1"),
            {down}));
        return;
    }
    geomap::MapDocument map = document_;
    // The youngest event of all, until it is moved down the list.
    map.faults.insert(map.faults.begin(), {*name, *plane, throwMetres, std::nullopt, down, ""});
    // The new fault stands first in the list, so it becomes the choice. changed() has already
    // written the list with the old mark, hence the second showList().
    if (commit(std::move(map))) {
        chosen_ = 0;
        showList();
    }
}

namespace {

// Tells whether a unit takes part in a run of beds, whose bases follow from one contact by
// thickness. Such units must keep their places, so adding, moving and removing are refused around
// them.
bool hasBeds(const geomap::MapDocument& map, const std::string& unit) {
    for (const geomap::ContactEntry& contact : map.contacts) {
        if (!contact.beds.empty()) {
            const auto base =
                std::find_if(map.units.begin(), map.units.end(),
                             [&](const geomap::UnitEntry& u) { return u.name == contact.baseOf; }) -
                map.units.begin();
            const long step = contact.bedsDownward ? 1 : -1;
            // A contact with n beds touches n + 1 units, counted from the one it is the base of.
            // With units A to E, a contact under B and two beds downward these are B, C and D.
            // Upward they would be B and A, and the third step falls outside the list and is
            // skipped, which is why the index is signed.
            for (long k = 0; k <= static_cast<long>(contact.beds.size()); ++k) {
                const long at = base + step * k;
                if (at >= 0 && at < static_cast<long>(map.units.size()) &&
                    map.units[static_cast<std::size_t>(at)].name == unit) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The name a fault's `after` gives the unit at `k`: none for the youngest.
std::string afterName(const geomap::MapDocument& map, std::size_t k) {
    // An empty name keeps the fault on top even when another unit later becomes the youngest; the
    // name of the present youngest would tie it to that unit.
    return k == 0 ? "" : map.units[k].name;
}

}  // namespace

// Exchanges the entry at `position` with the one above it, which is the single step behind both
// moving up and moving down. It returns false, with document_ unchanged, when there is no such
// pair, the move is not allowed or commit() refuses the result.
bool GeoMapTool::swapWithAbove(std::size_t position) {
    const std::vector<Entry> list = entries();
    if (position == 0 || position >= list.size()) {
        return false;
    }
    const Entry entry = list[position], above = list[position - 1];
    geomap::MapDocument map = document_;
    if (entry.fault && above.fault) {
        // Neighbouring faults sit above the same unit, so only their order in the document tells
        // them apart.
        std::swap(map.faults[entry.index], map.faults[above.index]);
    } else if (entry.fault) {
        // Past the unit above it: the fault moved after that unit was laid too.
        map.faults[entry.index].after = afterName(map, above.index);
    } else if (above.fault) {
        // The unit goes above the fault: the fault moved before it was laid.
        if (entry.index + 1 >= map.units.size()) {
            form_.showMessage(wording::translate("viewer", "最下位の地層より下には動かせません"));
            return false;
        }
        map.faults[above.index].after = map.units[entry.index + 1].name;
    } else {
        const std::size_t lowest = map.units.size() - 1;
        // The upper unit of a pair cannot be the lowest, so testing the lower one is enough.
        if (entry.index == lowest || hasBeds(map, map.units[entry.index].name) ||
            hasBeds(map, map.units[above.index].name)) {
            form_.showMessage(wording::translate(
                "viewer", "最下位の地層と、層厚で基底を決めた地層は動かせません"));
            return false;
        }
        // The faults listed above the upper unit stay above whichever unit is there now.
        for (geomap::FaultEntry& fault : map.faults) {
            // No fault can name the lower unit here, since it would be listed between the two.
            // Faults with an empty `after` stay on top without help.
            if (!fault.after.empty() && fault.after == map.units[above.index].name) {
                fault.after = map.units[entry.index].name;
            }
        }
        // Contacts refer to units by name, so each unit takes its own base along.
        std::swap(map.units[entry.index], map.units[above.index]);
    }
    return commit(std::move(map));
}

void GeoMapTool::moveUp() {
    if (swapWithAbove(chosen_)) {
        // The choice follows the entry that moved, and the list is written again with the mark in
        // its new place.
        --chosen_;
    }
    showList();
}

void GeoMapTool::moveDown() {
    // Moving an entry down is the same as moving the next one up. Past the end of the list the
    // call returns false and nothing moves.
    if (swapWithAbove(chosen_ + 1)) {
        ++chosen_;
    }
    showList();
}

// Removes the chosen fault, or the chosen unit with the contact that is its base. The unit above
// keeps its own base and then rests on the unit below.
void GeoMapTool::remove() {
    const std::vector<Entry> list = entries();
    if (chosen_ >= list.size()) {
        return;
    }
    const Entry entry = list[chosen_];
    geomap::MapDocument map = document_;
    if (entry.fault) {
        map.faults.erase(map.faults.begin() + static_cast<long>(entry.index));
    } else {
        const std::string name = map.units[entry.index].name;
        // The lowest unit is the ground for the contact above it, so it stays as long as other
        // units are there.
        if (entry.index + 1 == map.units.size() && map.units.size() > 1) {
            form_.showMessage(wording::translate("viewer", "最下位の地層は削除できません"));
            return;
        }
        if (hasBeds(map, name)) {
            form_.showMessage(
                wording::translate("viewer", "層厚で基底を決めた地層は削除できません"));
            return;
        }
        std::erase_if(map.contacts,
                      [&](const geomap::ContactEntry& contact) { return contact.baseOf == name; });
        const std::string below =
            entry.index + 1 < map.units.size() ? map.units[entry.index + 1].name : "";
        // Faults tied to the removed unit are tied to the one below it, which keeps their place in
        // the list. Otherwise their `after` would match nothing and entries() would show them at
        // the top.
        for (geomap::FaultEntry& fault : map.faults) {
            if (fault.after == name) {
                fault.after = below;
            }
        }
        map.units.erase(map.units.begin() + static_cast<long>(entry.index));
        if (map.units.size() == 1) {
            map.units.clear();  // a unit without a contact is no map
        }
    }
    commit(std::move(map));
}

// Asks again for the chosen entry's values, with an empty answer keeping the present one. The
// answers go into a copy, so a refused one drops the whole edit.
void GeoMapTool::edit() {
    const std::vector<Entry> list = entries();
    if (chosen_ >= list.size()) {
        return;
    }
    const Entry entry = list[chosen_];
    ui::WindowServices& services = form_.services_;
    geomap::MapDocument map = document_;
    if (entry.fault) {
        geomap::FaultEntry& fault = map.faults[entry.index];
        std::optional<std::string> name =
            askName(wording::fill(wording::translate("viewer", "断層の名前（空欄: %1のまま）"),
                                  {fault.name}),
                    fault.name, false);
        if (!name) {
            return;
        }
        fault.name = *name;
        // A fault given by a slip is asked only for its name and its side; the slip stays as it
        // is.
        if (fault.throwMetres) {
            const std::string typed = services.inputBox(
                wording::fill(wording::translate("viewer", "落差(m)（空欄: %1のまま）"),
                              {degreesText(*fault.throwMetres)}));
            if (!typed.empty()) {
                const std::optional<double> metres = numbers::readDecimal(typed);
                if (!metres || *metres < 0 || *metres > 10000) {
                    form_.showMessage(wording::fill(
                        wording::translate("viewer",
                                           "落差は0から10000までの数(m)で入力してください: %1"),
                        {typed}));
                    return;
                }
                fault.throwMetres = metres;
            }
        }
        const std::string down = services.inputBox(wording::fill(
            wording::translate("viewer", "落ちた側の方位（空欄: %1のまま）"), {fault.down}));
        if (!down.empty()) {
            if (!geomap::compassAzimuth(down)) {
                form_.showMessage(wording::fill(
                    wording::translate(
                        "viewer",
                        "方位は N、NE、E、SE、S、SW、W、NW のどれかで入力してください: %1"),
                    {down}));
                return;
            }
            fault.down = down;
        }
    } else {
        geomap::UnitEntry& unit = map.units[entry.index];
        // Copied before the unit is overwritten, because contacts and faults still refer to it by
        // the old name and have to be found by it below.
        const std::string old = unit.name;
        std::optional<std::string> name = askName(
            wording::fill(wording::translate("viewer", "地層の名前（空欄: %1のまま）"), {old}), old,
            true);
        if (!name) {
            return;
        }
        std::optional<ui::Rgb> colour =
            askColour(*name, unit.colour.value_or(geomap::paletteColour(entry.index)));
        if (!colour) {
            return;
        }
        unit = {*name, colour};
        // Only a unit that some contact names as its base is asked about the unconformity.
        for (geomap::ContactEntry& contact : map.contacts) {
            if (contact.baseOf == old) {
                contact.baseOf = *name;
                contact.unconformity =
                    services.messageBox(
                        wording::fill(wording::translate("viewer", "%1の基底を不整合にしますか?"),
                                      {*name}),
                        ui::MessageButtons::yesNo, true,
                        ui::MessageTitle::text(wording::translate("viewer", "確認"))) == ui::kYes;
            }
        }
        for (geomap::FaultEntry& fault : map.faults) {
            if (fault.after == old) {
                fault.after = *name;
            }
        }
    }
    commit(std::move(map));
}

// Draws the map with contours on the base of the chosen unit, at an interval typed in metres.
void GeoMapTool::structureContours() {
    const std::optional<std::size_t> k = contactChosen();
    if (!k) {
        form_.showMessage(wording::translate("viewer", "基底のある地層を選んでください"));
        return;
    }
    const std::string typed = form_.services_.inputBox(
        wording::translate("viewer", "構造等高線の間隔(m)を入力してください"));
    const std::optional<double> interval = numbers::readDecimal(typed);
    if (!interval || *interval <= 0) {
        form_.showMessage(wording::fill(
            wording::translate("viewer", "間隔は正の数(m)で入力してください: %1"), {typed}));
        return;
    }
    std::optional<geomap::GeologicalMap> map = laid();
    if (!map) {
        return;
    }
    try {
        // A trial run, its result unused: an interval that cannot be drawn is reported while the
        // old picture is still in place. paint() works the contours out again.
        geomap::structureContours(*map, *k, *interval, frame().grid);
    } catch (const std::invalid_argument& wrong) {
        form_.showMessage(wrong.what());
        return;
    }
    takeOff();
    keepMapUnder();
    // Set after takeOff(), which would clear it, and before paint(), which reads it.
    contourInterval_ = interval;
    paint(*map);
    form_.services_.setVisible("Command1", true);
}

// Asks before an unsaved map is given up and returns true if it may be. It changes nothing itself;
// clearing the map is left to the caller.
bool GeoMapTool::mayDrop() {
    if (!unsaved_) {
        return true;
    }
    return form_.services_.messageBox(
               wording::translate("viewer",
                                  "地質図は保存されていません。地質図を捨てて別の数値地図を"
                                  "開きますか?"),
               ui::MessageButtons::yesNo, true,
               ui::MessageTitle::text(wording::translate("viewer", "確認"))) == ui::kYes;
}

// Starts over with an empty document. The saved picture is dropped and not put back, as it belongs
// to the sheet being left.
void GeoMapTool::forgetSheet() {
    document_ = {};
    file_.clear();
    unsaved_ = false;
    chosen_ = 0;
    forgetMapUnder();
    showList();
}

// Writes the depth of the chosen unit's base below a cell, with columns and rows from 1 to 200.
// Outside that range, or with no contact chosen, the text is emptied; before a map is shown it is
// left alone.
void GeoMapTool::showDepthAt(int column, int row) {
    if (!windowOpen_ || !shown_) {
        return;
    }
    const std::optional<std::size_t> k = contactChosen();
    if (!k || column < 1 || column > 200 || row < 1 || row > 200) {
        form_.services_.setText("Form5.Text1", "");
        return;
    }
    const std::string& name = document_.units[*k].name;
    const std::int16_t ground = form_.state().elevation.at(column, row);
    // A negative elevation is treated as no ground, so the cell is reported as having no base. `k`
    // counts units in document_ and contacts in shown_, so the two have to match.
    const std::optional<double> depth =
        ground < 0 ? std::nullopt
                   : geomap::contactDepth(*shown_, *k, frame().grid.cell(column, row), ground);
    form_.services_.setText(
        "Form5.Text1",
        depth
            ? wording::fill(wording::translate("viewer", "%1の基底の深度 %2m"),
                            {name, degreesText(std::round(*depth * 10) / 10)})
            : wording::fill(wording::translate("viewer", "%1の基底はここにはありません"), {name}));
}

// Colours one bar of a section by the units under a cell, from the ground down to the baseline.
// Each pixel row asks the shown map for the unit at its own height.
void GeoMapTool::paintSectionBar(ui::Canvas& picture, int column, int row, double left,
                                 double right, double baseline, double metresPerPixel,
                                 double ground) const {
    if (!shown_) {
        return;
    }
    const geology::FramePoint at = frame().grid.cell(column, row);
    // Only the rows on the picture: an exaggerated bar may reach millions of pixels up.
    const int top = std::max(0, static_cast<int>(std::ceil(baseline - ground / metresPerPixel)));
    // With a baseline at 100, ground at 50 m and 2 m to a pixel, the rows run from 75, at 50 m, to
    // 100, at 0 m. Ground below zero puts the top under the bottom, and nothing is drawn.
    const int bottom = std::min(picture.height() - 1, static_cast<int>(std::floor(baseline)));
    for (int y = top; y <= bottom; ++y) {
        const std::size_t unit =
            shown_->unitAt({at.east, at.north, (baseline - y) * metresPerPixel});
        picture.drawLine(left, y, right, y, shown_->units()[unit].colour);
    }
}

// Opens a map file and, if it belongs to another sheet, that sheet first. The present document is
// replaced only once the file has been read and the right sheet is in use.
void GeoMapTool::openFile() {
    if (!mayDrop()) {
        return;
    }
    ui::WindowServices& services = form_.services_;
    ui::CommonDialog dialog;
    dialog.Filter = wording::translate("viewer", kMapFiles);
    dialog.Flags = ui::CommonDialog::kFileMustExist;
    dialog.InitDir = std::filesystem::path(form_.state().sheetInUsePath).parent_path().string();
    if (!services.showOpenDialog(dialog)) {
        return;
    }
    geomap::MapDocument map;
    try {
        map = geomap::readMapFile(dialog.FileName);
    } catch (const std::exception& wrong) {
        form_.showMessage(wrong.what());
        return;
    }
    const std::filesystem::path sheet =
        std::filesystem::absolute(geomap::sheetOf(dialog.FileName, map)).lexically_normal();
    std::error_code unknown;
    // The form taking an error code returns false instead of throwing, so a sheet that cannot be
    // found counts as a different one and leads to the question.
    if (!std::filesystem::equivalent(sheet, form_.state().sheetInUsePath, unknown)) {
        if (services.messageBox(
                wording::fill(
                    wording::translate("viewer",
                                       "この地質図は %1 のものです。その数値地図を開きますか?"),
                    {sheet.string()}),
                ui::MessageButtons::yesNo, true,
                ui::MessageTitle::text(wording::translate("viewer", "確認"))) != ui::kYes) {
            return;
        }
        unsaved_ = false;  // asked already
        form_.openNamedSheet(sheet.string());
        // Compared again to learn whether the sheet was really opened.
        if (!std::filesystem::equivalent(sheet, form_.state().sheetInUsePath, unknown)) {
            return;  // the loader has said why
        }
    }
    // Assigned only after the sheet is in place, since forgetSheet() empties these same fields.
    document_ = std::move(map);
    file_ = dialog.FileName;
    unsaved_ = false;
    chosen_ = 0;
    // Done here because draw() takes the old map off only after laying the new one, and a map that
    // cannot be laid would leave the former one on the picture.
    removeFromMap();
    showList();
    draw();
}

void GeoMapTool::saveFile() {
    if (document_.units.size() < 2) {
        form_.showMessage(wording::translate("viewer", "地質図にはまだ接触面がありません"));
        return;
    }
    ui::WindowServices& services = form_.services_;
    const std::filesystem::path sheet = form_.state().sheetInUsePath;
    ui::CommonDialog dialog;
    dialog.Filter = wording::translate("viewer", kMapFiles);
    dialog.Flags = ui::CommonDialog::kSaveFlags;
    dialog.DefaultExt = "json";
    // A map without a file yet is offered a name beside the sheet: a sheet with the stem "ab"
    // gives "ab_geomap.json". Otherwise the present file is offered again.
    dialog.FileName =
        file_.empty() ? (sheet.parent_path() / (sheet.stem().string() + "_geomap.json")).string()
                      : file_;
    if (!services.showSaveDialog(dialog)) {
        return;
    }
    geomap::MapDocument map = document_;
    // The sheet from the file's folder, so that the two move together.
    std::error_code unknown;
    const std::filesystem::path folder =
        std::filesystem::absolute(dialog.FileName, unknown).parent_path();
    // For a sheet /maps/ab.mem and a file in /maps/geo this is "../ab.mem". It is empty when no
    // relative path exists, as between two drives, and then the absolute path is stored.
    std::filesystem::path relative =
        std::filesystem::absolute(sheet, unknown).lexically_relative(folder);
    map.sheet = (relative.empty() ? std::filesystem::absolute(sheet, unknown) : relative).string();
    map.enlarged = form_.params().viewsEnlargedSheets;
    // Until the write succeeds, document_, file_ and unsaved_ keep their values, so after a
    // failure the map still counts as unsaved.
    try {
        geomap::writeMapFile(dialog.FileName, map);
    } catch (const std::exception& wrong) {
        form_.showMessage(wording::fill(
            wording::translate("viewer", "地質図を保存できませんでした: %1"), {wrong.what()}));
        return;
    }
    document_ = std::move(map);
    file_ = dialog.FileName;
    unsaved_ = false;
}

}  // namespace viewer
