#include "maps/PlaneTrace.h"

#include "geo/TraceVectors.h"
#include "maps/BedColours.h"

namespace maps {

namespace {

// The box (2i - 1, 2j - 1)-(2i, 2j) is its four pixels; set as whole pixels they cost a
// fraction of a general box, and a trace may mark all 40,000 cells.
void setCellBox(ui::Canvas& map, int i, int j, ui::Rgb colour) {
    map.setPixel(2 * i - 1, 2 * j - 1, colour);
    map.setPixel(2 * i, 2 * j - 1, colour);
    map.setPixel(2 * i - 1, 2 * j, colour);
    map.setPixel(2 * i, 2 * j, colour);
}

}  // namespace

void invertCellsAtOrAbovePlane(ui::Canvas& map, const geology::TracedPlane& plane) {
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            if (plane.atOrAbove(i, j)) {
                setCellBox(map, i, j, ui::kBlack);
            }
        }
    }
}

void drawTrace(ui::Canvas& map, const TracedFigures& figures, const geology::TracedPlane& plane) {
    map.setDrawMode(ui::DrawMode::invert);
    drawTracedFigures(map, figures);
    invertCellsAtOrAbovePlane(map, plane);
}

void paintBeds(ui::Canvas& map, const geology::TracedPlane& plane,
               const geology::BedSequence& beds) {
    const ui::DrawMode mode = map.drawMode();
    map.setDrawMode(ui::DrawMode::copyPen);
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            if (auto bed = plane.bedOf(beds, i, j)) {
                setCellBox(map, i, j, bedColour(*bed));
            }
        }
    }
    // The plane itself is the first bed's lower face; the lines run between cell centres, at
    // pixel 2x + 0.5 for the sheet point x.
    std::vector<double> faces = geology::faceDistances(beds);
    faces.insert(faces.begin(), 0);
    for (double face : faces) {
        for (const geo::Polyline& line : geo::traceOutcropLines(geo::faceDifference(plane, face))) {
            for (std::size_t k = 0; k + 1 < line.size(); ++k) {
                map.drawLine(2 * line[k].x + 0.5, 2 * line[k].y + 0.5, 2 * line[k + 1].x + 0.5,
                             2 * line[k + 1].y + 0.5, ui::kBlack);
            }
        }
    }
    map.setDrawMode(mode);
}

}  // namespace maps
