#include "cutfiles/PlaneGeology.h"

#include <memory>

#include "geo/OutcropLines.h"
#include "maps/BedColours.h"
#include "wording/Translation.h"

namespace cutfiles {

CardGeology planeGeology(const geology::TracedPlane& plane, const geology::BedSequence& beds,
                         FileLanguage language) {
    CardGeology geology;
    for (std::size_t bed = 1; bed <= beds.thicknesses.size(); ++bed) {
        geology.units.push_back(
            {wording::fill(fileText(language, "cutfiles", WORDING_NOOP("cutfiles", "地層%1")),
                           {std::to_string(bed)}),
             maps::bedColour(static_cast<int>(bed))});
    }
    // The level geology is asked for from any thread and after the trace is gone: it keeps
    // its own copy of the plane's heights.
    auto heights = std::make_shared<const geology::PlaneHeights>(plane.heights);
    const double cosDip = plane.cosDip;
    std::vector<double> faces = geology::faceDistances(beds);
    faces.insert(faces.begin(), 0);
    geology.atLevel = [heights, cosDip, beds, faces](double elevation) {
        LevelGeology level;
        level.unitOfCell.assign(200 * 200, -1);
        for (int column = 1; column <= 200; ++column) {
            for (int row = 1; row <= 200; ++row) {
                const std::optional<int> bed = geology::bedAt(
                    geology::normalDistance(elevation - heights->at(column, row), cosDip), beds);
                if (bed) {
                    level.unitOfCell[static_cast<std::size_t>(column - 1) * 200 +
                                     static_cast<std::size_t>(row - 1)] =
                        static_cast<std::int16_t>(*bed - 1);
                }
            }
        }
        // Where each face stands at the level: the level against the face's heights, traced
        // between the cell centres as the outcrop lines are.
        for (double face : faces) {
            const double rise = face / cosDip;
            const geo::PlaneDifference difference(
                [elevation](int, int) { return static_cast<int>(elevation); },
                [&](int column, int row) { return heights->at(column, row) + rise; });
            for (const geo::Polyline& line : geo::traceOutcropLines(difference)) {
                std::vector<CellPoint> points;
                for (const geo::SheetPoint& p : line) {
                    points.push_back({p.x, p.y});
                }
                level.lines.push_back(std::move(points));
            }
        }
        return level;
    };
    return geology;
}

}  // namespace cutfiles
