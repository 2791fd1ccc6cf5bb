/*
 * Turns one plane, with or without beds laid on it, into the units, outcrop lines and contours a
 * map page draws. The constructor works out the plane's heights once and lists the units in order;
 * the queries then read those. A point is placed by its distance from the plane along the normal,
 * which unitOfDistance turns into an index of that list, so the order of the list and the rule for
 * the index must change together. The ground is held by reference and has to outlive the map.
 */
#include "handouts/BedsMap.h"

#include <cmath>

#include "handouts/LevelLines.h"
#include "maps/BedColours.h"
#include "wording/Translation.h"

namespace handouts {

namespace {

std::string metres(double value) {
    char text[32];
    // %g drops needless zeros: 2.50 is written 2.5 and 10.0 is written 10.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

BedsMap::BedsMap(const sheet::ElevationGrid& ground, const geology::Plane& plane,
                 const geology::GridFrame& frame, const geology::BedSequence& beds,
                 AttitudeMark attitude, const std::function<std::string(const char*)>& say)
    : ground_(ground),
      plane_(plane),
      frame_(frame),
      beds_(beds),
      attitude_(std::move(attitude)),
      heights_(std::make_unique<geology::PlaneHeights>()) {
    geology::fillPlaneHeights(plane_, frame_, *heights_);
    if (beds_.thicknesses.empty()) {
        // Index 0 is above and 1 below, as unitOfDistance returns them when there are no beds.
        units_ = {{say(WORDING_NOOP("handouts", "面より上")), maps::bedColour(1)},
                  {say(WORDING_NOOP("handouts", "面より下")), maps::bedColour(3)}};
        return;
    }
    // Youngest first: an upward sequence's last bed is on top.
    const int count = static_cast<int>(beds_.thicknesses.size());
    for (int k = 0; k < count; ++k) {
        // Three upward beds are listed 3, 2, 1, so bed 3 has index 0; otherwise they are listed 1,
        // 2, 3.
        const int bed = beds_.way == geology::BedSequence::Way::upward ? count - k : k + 1;
        units_.push_back(
            {wording::fill(say(WORDING_NOOP("handouts", "地層%1（厚さ%2 m）")),
                           {std::to_string(bed),
                            metres(beds_.thicknesses[static_cast<std::size_t>(bed - 1)])}),
             maps::bedColour(bed)});
    }
}

int BedsMap::unitOfDistance(double normalDistance) const {
    if (beds_.thicknesses.empty()) {
        // Ground exactly on the plane counts as above it.
        return normalDistance >= 0 ? 0 : 1;
    }
    const std::optional<int> bed = geology::bedAt(normalDistance, beds_);
    if (!bed) {
        return kNoUnit;
    }
    const int count = static_cast<int>(beds_.thicknesses.size());
    // The index matches the constructor's order: of three upward beds, bed 3 gives 3 - 3 = 0 and
    // bed 1 gives 2.
    return beds_.way == geology::BedSequence::Way::upward ? count - *bed : *bed - 1;
}

double BedsMap::planeHeight(double x, double y) const {
    // The window's square cells stand a cell's centre at (column, row), the ground's at
    // (column - 0.5, row - 0.5).
    return plane_.heightAt(frame_.square() ? frame_.at(x + 0.5, y + 0.5) : frame_.at(x, y));
}

PointUnit BedsMap::cellUnit(int column, int row) const {
    const std::int16_t g = ground_.at(column, row);
    if (g < 0) {
        return {};
    }
    return {unitOfDistance(
                geology::normalDistance(g - heights_->at(column, row), plane_.cosDipFactor())),
            0};
}

PointUnit BedsMap::unitAt(double x, double y, double height) const {
    return {
        unitOfDistance(geology::normalDistance(height - planeHeight(x, y), plane_.cosDipFactor())),
        0};
}

std::vector<MapLine> BedsMap::lines() const {
    // The plane itself is traced at distance 0, so there is a line to draw even without beds.
    std::vector<double> faces{0};
    for (double face : geology::faceDistances(beds_)) {
        faces.push_back(face);
    }
    std::vector<MapLine> lines;
    for (double face : faces) {
        CellField difference;
        const geology::TracedPlane traced{ground_, *heights_, plane_.cosDipFactor()};
        for (int row = 1; row <= 200; ++row) {
            for (int column = 1; column <= 200; ++column) {
                // Cells without data stay unset, so their negative mark is not taken for a height.
                if (ground_.at(column, row) >= 0) {
                    difference.set(column, row,
                                   ground_.at(column, row) - traced.faceHeight(face, column, row));
                }
            }
        }
        for (geo::Polyline& line : levelLines(difference, 0)) {
            lines.push_back({std::move(line), LineKind::contact});
        }
    }
    return lines;
}

std::vector<StructureContour> BedsMap::structureContours(double interval, double lowest,
                                                         double highest) const {
    CellField plane;
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            plane.set(column, row, heights_->at(column, row));
        }
    }
    std::vector<StructureContour> contours;
    const double from = std::max(lowest, plane.lowest());
    const double to = std::min(highest, plane.highest());
    // Starts at the first multiple of the interval inside the range: from 120 with an interval of
    // 50, 3 * 50 = 150. The interval has to be above 0, or the loop would not end.
    for (double height = std::ceil(from / interval) * interval; height <= to; height += interval) {
        for (geo::Polyline& line : levelLines(plane, height)) {
            contours.push_back({std::move(line), height});
        }
    }
    return contours;
}

}  // namespace handouts
