/*
 * Samples and measures straight lines given as positions in the grid. Lengths and bearings come
 * from the points the frame gives for those positions; the length in cells only decides how many
 * samples are taken. windowLine brings the section window's line into the same coordinates.
 */
#include "profiles/GroundSection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace profiles {

namespace {

double distance(geology::FramePoint a, geology::FramePoint b) {
    return std::hypot(a.east - b.east, a.north - b.north);
}

// The cell a position of the grid lies in; the far edges belong to the last cells.
int cellOf(double position) {
    // Positions from 0 to just under 1 are cell 1. Position 200, the far edge, would give 201 and
    // is held at 200.
    return std::clamp(static_cast<int>(std::floor(position)) + 1, 1, 200);
}

}  // namespace

std::vector<SectionSample> groundSamples(const GroundLine& line, const sheet::ElevationGrid& ground,
                                         const geology::GridFrame& frame,
                                         const std::optional<geology::Plane>& plane) {
    const double cells = std::hypot(line.toX - line.fromX, line.toY - line.fromY);
    // At least one step, since the loop divides by `steps`: a line of no length gives two samples
    // at the same point. A line of 3.4 cells gets 3 steps and so 4 samples.
    const int steps = std::max(1, static_cast<int>(std::lround(cells)));
    const geology::FramePoint start = frame.at(line.fromX, line.fromY);
    std::vector<SectionSample> samples;
    for (int k = 0; k <= steps; ++k) {
        const double x = line.fromX + (line.toX - line.fromX) * k / steps;
        const double y = line.fromY + (line.toY - line.fromY) * k / steps;
        const SampleCell cell{cellOf(x), cellOf(y)};
        const std::int16_t g = ground.at(cell.column, cell.row);
        const geology::FramePoint here = frame.at(x, y);
        // Any negative ground counts as no data; the flag is what tells its 0 from ground that
        // really is at 0 m.
        samples.push_back(
            {cell, distance(start, here), g < 0 ? 0 : g, g < 0, plane ? plane->heightAt(here) : 0});
    }
    return samples;
}

double groundLength(const GroundLine& line, const geology::GridFrame& frame) {
    return distance(frame.at(line.fromX, line.fromY), frame.at(line.toX, line.toY));
}

double gridBearing(const GroundLine& line, const geology::GridFrame& frame) {
    const geology::FramePoint a = frame.at(line.fromX, line.fromY);
    const geology::FramePoint b = frame.at(line.toX, line.toY);
    // East goes first, so that 0 is north and angles grow clockwise. Due west comes out as -90 and
    // is returned as 270.
    const double degrees = std::atan2(b.east - a.east, b.north - a.north) * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

GroundLine windowLine(const SectionLine& line) {
    // A press at pixel 100 is cell 50 to the window and position 49.5 here, the centre of that
    // cell.
    const double fromX = line.pressX / 2.0 - 0.5, fromY = line.pressY / 2.0 - 0.5;
    return {fromX, fromY, fromX + line.halfDx, fromY + line.halfDy};
}

}  // namespace profiles
