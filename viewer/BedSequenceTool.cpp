/*
 * Lays a sequence of beds on the traced plane and takes it off again, sharing the sequence in the
 * viewer state and a copy of the map without it. bedsClick reads the thicknesses and the
 * direction, removes the earlier sequence and calls layBeds, which colours cells through bedOfCell
 * and draws the faces between beds as black lines. removeBeds puts the copy back, so it has to run
 * before layBeds takes a new one.
 */
#include <stdexcept>

#include "geo/OutcropLines.h"
#include "viewer/BedCells.h"
#include "viewer/BedColours.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

// Bed cells and faces are measured from the plane's height as the trace computed it, with the
// trace's own cosine of the dip, so the sequence lies exactly on the traced plane.
geo::PlaneDifference faceDifference(const ViewerState& s, double face) {
    // Thicknesses run at right angles to the plane but heights run vertically, hence the division:
    // a face at 20 with a cosine of 0.5 rises 40 above the plane. The lambdas below refer to `s`,
    // which must outlive the result, and copy `rise`, which is local.
    const double rise = face / s.cosDipFactor;
    return geo::PlaneDifference(
        [&s](int c, int r) { return s.elevation.at(c, r); },
        [&s, rise](int c, int r) { return s.planeHeights.at(c, r) + rise; });
}

}  // namespace

std::optional<int> bedOfCell(const ViewerState& s, int column, int row) {
    const std::int16_t ground = s.elevation.at(column, row);
    // A negative elevation marks a cell without data, which must not be measured against the
    // plane.
    if (ground < 0 || s.beds.thicknesses.empty()) {
        return std::nullopt;
    }
    return geology::bedAt(
        geology::normalDistance(ground - s.planeHeights.at(column, row), s.cosDipFactor), s.beds);
}

void Form1::bedsClick() {
    ViewerState& s = *state_;
    std::string typed = services_.inputBox(wording::translate(
        "viewer", "地層の厚さ(m)を面に近い順にコンマで区切って入力してください (例: 20, 35, 50)"));
    // Empty text ends the command before anything is touched, so a sequence already laid stays.
    if (typed.empty()) {
        return;
    }
    std::vector<double> thicknesses;
    try {
        thicknesses = geology::parseThicknesses(typed);
    } catch (const std::invalid_argument& wrong) {
        services_.messageBox(wrong.what(), ui::MessageButtons::ok, false, ui::MessageTitle::none());
        return;
    }
    const bool upward =
        services_.messageBox(
            wording::translate("viewer", "面から上へ重ねますか? (いいえ: 面から下へ)"),
            ui::MessageButtons::yesNo, true,
            ui::MessageTitle::text(wording::translate("viewer", "確認"))) == ui::kYes;
    // Must come before the assignment, since it clears s.beds, and before layBeds, whose copy of
    // the map would otherwise hold the old beds' colours.
    removeBeds();
    s.beds = {std::move(thicknesses),
              upward ? geology::BedSequence::Way::upward : geology::BedSequence::Way::downward};
    layBeds();
}

void Form1::layBeds() {
    ViewerState& s = *state_;
    // Copied before the first pixel is painted, as removeBeds has no other way back.
    mapUnderBeds_ = map_;
    const ui::DrawMode mode = map_.drawMode();
    // The mouse handlers leave the map in invert mode, which would mix the bed colours with the
    // picture; the caller's mode is put back at the end.
    map_.setDrawMode(ui::DrawMode::copyPen);
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            if (auto bed = bedOfCell(s, i, j)) {
                // A cell is two pixels square: cell 1 takes pixels 1 and 2, cell 200 takes 399 and
                // 400.
                map_.setPixel(2 * i - 1, 2 * j - 1, bedColour(*bed));
                map_.setPixel(2 * i, 2 * j - 1, bedColour(*bed));
                map_.setPixel(2 * i - 1, 2 * j, bedColour(*bed));
                map_.setPixel(2 * i, 2 * j, bedColour(*bed));
            }
        }
    }
    // The plane itself is the first bed's lower face; the lines run between cell centres, at
    // pixel 2x + 0.5 for the sheet point x.
    std::vector<double> faces = geology::faceDistances(s.beds);
    faces.insert(faces.begin(), 0);
    for (double face : faces) {
        for (const geo::Polyline& line : geo::traceOutcropLines(faceDifference(s, face))) {
            // Written as k + 1 < size because size() - 1 would wrap round to a huge number for an
            // empty line.
            for (std::size_t k = 0; k + 1 < line.size(); ++k) {
                map_.drawLine(2 * line[k].x + 0.5, 2 * line[k].y + 0.5, 2 * line[k + 1].x + 0.5,
                              2 * line[k + 1].y + 0.5, ui::kBlack);
            }
        }
    }
    map_.setDrawMode(mode);
}

void Form1::removeBeds() {
    if (mapUnderBeds_) {
        // The copy brings its own draw mode with it, so the current one is kept aside and set
        // again.
        const ui::DrawMode mode = map_.drawMode();
        map_ = *mapUnderBeds_;
        map_.setDrawMode(mode);
        mapUnderBeds_.reset();
    }
    // Outside the condition, so the sequence is forgotten even when there is no map to put back.
    state_->beds = {};
}

}  // namespace viewer
