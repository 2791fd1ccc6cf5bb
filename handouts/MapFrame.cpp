/*
 * Puts the contents of the map's frame on a page: the cell fill, contours of a field, geological
 * lines, attitude symbols, structure contours and the starting points of an exercise. Each drawing
 * function adds items to the page it is given, and MapArea turns sheet positions in cells into
 * millimetres. Contours come from levelLines, are measured along their length and are cut open
 * where a label stands. The structure contours' interval is worked out from how close their lines
 * would fall on the page.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "handouts/PageParts.h"
#include "handouts/PageWriter.h"
#include "maps/TintMap.h"

namespace handouts {

// Spaces go in from the right, so the places still to come on the left do not shift: 1234567
// becomes 1234 567, then 1 234 567. The sign is put on last and is not counted as a digit.
std::string groupedNumber(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), " ");
    }
    return (value < 0 ? "-" : "") + digits;
}

std::string heightText(double metres) {
    return std::to_string(std::lround(metres));
}

void drawFill(Page& page, const MapArea& area, const PageSheet& sheet, const MapChoice& choice) {
    // One pixel a cell, white to begin with, so a cell that has no unit stays white.
    auto cells = std::make_shared<ui::Canvas>(200, 200, ui::kWhite);
    if (choice.drawing == Drawing::tint) {
        // The window's own tint map, a cell's colour from its pixels.
        ui::Canvas map(400, 400, ui::kWhite);
        maps::TintMap tint;
        tint.prepare(sheet.ground, choice.interval);
        tint.paint(map, sheet.ground, [](int) {});
        for (int row = 1; row <= 200; ++row) {
            for (int column = 1; column <= 200; ++column) {
                // The tint map has two pixels a cell each way, and the upper left one is read:
                // column 3 comes from x = 4 and goes to x = 2.
                cells->setPixel(column - 1, row - 1, map.pixel(2 * column - 2, 2 * row - 2));
            }
        }
    } else if (choice.drawing == Drawing::geology && choice.geology) {
        const std::vector<Unit>& units = choice.geology->units();
        for (int row = 1; row <= 200; ++row) {
            for (int column = 1; column <= 200; ++column) {
                const int unit = choice.geology->cellUnit(column, row).unit;
                if (unit != kNoUnit) {
                    cells->setPixel(column - 1, row - 1,
                                    units[static_cast<std::size_t>(unit)].colour);
                }
            }
        }
    } else {
        // A contour drawing, or a geological one without geology, gets no image at all.
        return;
    }
    page.add(ImageItem{cells, area.left, area.top, area.width(), area.height()});
}

namespace {

std::vector<PagePoint> onPage(const MapArea& area, const geo::Polyline& line) {
    std::vector<PagePoint> points;
    points.reserve(line.size());
    for (const geo::SheetPoint& p : line) {
        points.push_back(area.at(p));
    }
    return points;
}

double length(PagePoint a, PagePoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The point `s` millimetres along the line.
PagePoint pointAlong(const std::vector<PagePoint>& points, const std::vector<double>& arc,
                     double s) {
    // Finds the first vertex beyond s and interpolates on the segment before it. With arc 0, 4, 10
    // and s = 7 that is the second segment, half way along. The clamp keeps s = 0 and s at the
    // line's end on a real segment, which needs a line of two points or more.
    const auto after = std::upper_bound(arc.begin(), arc.end(), s);
    const std::size_t k = std::clamp<std::size_t>(after - arc.begin(), 1, points.size() - 1);
    const double span = arc[k] - arc[k - 1];
    // Two vertices at one place make a segment of no length, which must not be divided by.
    const double t = span > 0 ? (s - arc[k - 1]) / span : 0;
    return {points[k - 1].x + t * (points[k].x - points[k - 1].x),
            points[k - 1].y + t * (points[k].y - points[k - 1].y)};
}

// The pieces of the line outside the gaps [from, to] along it, in order.
std::vector<std::vector<PagePoint>> withoutGaps(const std::vector<PagePoint>& points,
                                                const std::vector<double>& arc,
                                                std::vector<std::pair<double, double>> gaps) {
    // The walk below goes from one gap's end to the next gap's start, so the gaps must be in order
    // and must not overlap. A line of 100 mm with the gap 20 to 28 gives the pieces 0 to 20 and 28
    // to 100.
    std::sort(gaps.begin(), gaps.end());
    std::vector<std::vector<PagePoint>> pieces;
    double start = 0;
    auto piece = [&](double from, double to) {
        // A gap that begins at the line's start, or ends at its end, leaves nothing on that side.
        if (to <= from) {
            return;
        }
        std::vector<PagePoint> part{pointAlong(points, arc, from)};
        for (std::size_t k = 0; k < points.size(); ++k) {
            // Strictly between, since the piece's two ends are added by interpolation and would
            // otherwise appear twice.
            if (arc[k] > from && arc[k] < to) {
                part.push_back(points[k]);
            }
        }
        part.push_back(pointAlong(points, arc, to));
        pieces.push_back(std::move(part));
    };
    for (const auto& [from, to] : gaps) {
        piece(start, from);
        start = to;
    }
    piece(start, arc.back());
    return pieces;
}

// How far apart, in millimetres of the page, the contours run at a point: the interval over the
// ground's slope there.
double contourSpacingMm(const MapArea& area, const CellField& field, geo::SheetPoint p,
                        double interval) {
    // Kept to 2 to 199 so that the cell has a neighbour on each side for the differences below.
    const int c = std::clamp(static_cast<int>(std::floor(p.x + 0.5)), 2, 199);
    const int r = std::clamp(static_cast<int>(std::floor(p.y + 0.5)), 2, 199);
    if (!field.hasData(c - 1, r) || !field.hasData(c + 1, r) || !field.hasData(c, r - 1) ||
        !field.hasData(c, r + 1)) {
        // Zero reads as contours too close together, so drawContours places no label beside
        // missing data.
        return 0;
    }
    // Rise a millimetre of the page, east and south.
    const double east = (field.at(c + 1, r) - field.at(c - 1, r)) / (2 * area.cellWidth);
    // The difference spans two cells, hence the 2: a rise of 8 m with cells of 0.4 mm is 10 m a
    // millimetre, and an interval of 10 m then puts the contours 1 mm apart.
    const double south = (field.at(c, r + 1) - field.at(c, r - 1)) / (2 * area.cellHeight);
    const double slope = std::hypot(east, south);
    // Level ground has no next contour nearby, so the distance is made larger than any limit it is
    // tested against.
    return slope > 0 ? interval / slope : 1e9;
}

}  // namespace

void drawContours(Page& page, const MapArea& area, const CellField& field, double interval,
                  bool indexLabels, ui::Rgb colour, bool dashed) {
    // Catches a field without data, whose highest is minus infinity and lowest plus infinity; the
    // loop must not start from an infinite level.
    if (!(field.highest() >= field.lowest())) {
        return;
    }
    // The first multiple of the interval not below the lowest value: 13 m with an interval of 10
    // starts at 20.
    const double first = std::ceil(field.lowest() / interval) * interval;
    std::vector<TextItem> labels;
    for (double level = first; level <= field.highest(); level += interval) {
        // Each fifth contour counted from zero is an index contour: with an interval of 10, 50
        // leaves no remainder and is one, 60 leaves 10 and is not. The absolute value makes no
        // difference to which levels below zero qualify.
        const bool index = std::fmod(std::abs(level), 5 * interval) == 0;
        const Stroke stroke{colour, index ? 0.3 : 0.12, dashed ? 0.8 : 0};
        const std::string text = heightText(level);
        // The extra 0.8 mm leaves 0.4 mm of bare paper at either end of the digits.
        const double labelWidth = textWidthMm(text, kLabelMm) + 0.8;
        for (const geo::Polyline& line : levelLines(field, level)) {
            std::vector<PagePoint> points = onPage(area, line);
            // Distance along the line at each vertex, in millimetres of the page; pointAlong and
            // withoutGaps both need it as long as the points.
            std::vector<double> arc{0};
            for (std::size_t k = 1; k < points.size(); ++k) {
                arc.push_back(arc.back() + length(points[k - 1], points[k]));
            }
            std::vector<std::pair<double, double>> gaps;
            // Labels on the index contours, one every 70 mm of line, where the line runs
            // straight for the label's length and the next contours are clear of it.
            for (double s = 20; indexLabels && index && s + labelWidth < arc.back(); s += 8) {
                // The line is tried at 20 mm and then each 8 mm until a place suits. The two ends
                // of the label's stretch are taken on the line itself, so the chord between them
                // shows how far it bends.
                const PagePoint a = pointAlong(points, arc, s - labelWidth / 2);
                const PagePoint b = pointAlong(points, arc, s + labelWidth / 2);
                const PagePoint mid = pointAlong(points, arc, s);
                const double chord = length(a, b);
                // A bent stretch has a chord shorter than its length along the line. This also
                // keeps the chord above zero for the division below.
                bool straight = chord > 0.9 * labelWidth;
                for (std::size_t k = 0; straight && k < points.size(); ++k) {
                    if (arc[k] > s - labelWidth / 2 && arc[k] < s + labelWidth / 2) {
                        // Twice the triangle's area over its base: the vertex's distance from the
                        // chord. One that strays 0.45 mm or more spoils the place, even if the
                        // chord is long enough.
                        const double off = std::abs((b.x - a.x) * (points[k].y - a.y) -
                                                    (b.y - a.y) * (points[k].x - a.x)) /
                                           chord;
                        straight = off < 0.45;
                    }
                }
                const bool inside = mid.x > area.left + 3 && mid.x < area.left + area.width() - 3 &&
                                    mid.y > area.top + 3 && mid.y < area.top + area.height() - 3;
                // Back from millimetres to cells, as contourSpacingMm looks the slope up in the
                // field.
                const geo::SheetPoint cell{(mid.x - area.left) / area.cellWidth,
                                           (mid.y - area.top) / area.cellHeight};
                if (!straight || !inside ||
                    contourSpacingMm(area, field, cell, interval) < 0.6 * kLabelMm) {
                    continue;
                }
                // Folded into the range above -90 up to 90 degrees so that the digits are never
                // upside down: a line running at 150 is labelled at -30.
                double angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi;
                if (angle > 90) {
                    angle -= 180;
                } else if (angle <= -90) {
                    angle += 180;
                }
                // The digits' middle on the line: their baseline a little below it.
                const double drop = 0.37 * kLabelMm;
                const double radians = angle * std::numbers::pi / 180;
                labels.push_back(
                    {{mid.x - std::sin(radians) * drop, mid.y + std::cos(radians) * drop},
                     text,
                     kLabelMm,
                     Anchor::middle,
                     angle,
                     false,
                     colour});
                gaps.emplace_back(s - labelWidth / 2, s + labelWidth / 2);
                // With the loop's own 8 this makes the 70 mm from one label to the next.
                s += 62;
            }
            // The line is drawn in pieces round its labels; with no gaps it comes back as one
            // piece.
            for (std::vector<PagePoint>& piece : withoutGaps(points, arc, gaps)) {
                page.add(PathItem{std::move(piece), false, std::nullopt, stroke});
            }
        }
    }
    // Labels wait until all the contours have been added, so they follow every line in the page's
    // items.
    for (TextItem& label : labels) {
        page.add(std::move(label));
    }
}

void drawGeologyLines(Page& page, const MapArea& area, const GeologicalMap& geology) {
    for (const MapLine& line : geology.lines()) {
        page.add(PathItem{onPage(area, line.points), false, std::nullopt,
                          Stroke{ui::kBlack, line.kind == LineKind::fault ? 0.6 : 0.25, 0}});
    }
}

void drawAttitudes(Page& page, const MapArea& area, const GeologicalMap& geology) {
    for (const AttitudeMark& mark : geology.attitudes()) {
        const PagePoint at = area.at(mark.at);
        // Directions on the map, clockwise from up: x = sin, y = -cos.
        const double sx = std::sin(mark.strikeOnMap), sy = -std::cos(mark.strikeOnMap);
        const double dx = std::sin(mark.dipSideOnMap), dy = -std::cos(mark.dipSideOnMap);
        constexpr double kHalf = 2.5, kTick = 1.2;
        const Stroke stroke{ui::kBlack, 0.35, 0};
        // The strike line runs 2.5 mm to each side of the point, so turning the strike by half a
        // circle draws the same line.
        page.line({at.x - sx * kHalf, at.y - sy * kHalf}, {at.x + sx * kHalf, at.y + sy * kHalf},
                  stroke);
        // A level bed has no side to dip to: the tick crosses the strike line both ways, and no
        // dip is written.
        if (mark.level) {
            page.line({at.x - dx * kTick, at.y - dy * kTick},
                      {at.x + dx * kTick, at.y + dy * kTick}, stroke);
            continue;
        }
        page.line(at, {at.x + dx * kTick, at.y + dy * kTick}, stroke);
        // Placed 2.8 mm out on the dip side, past the tick's end. The text stays upright whatever
        // the strike, with its baseline lowered to centre the digits on that direction.
        page.add(TextItem{{at.x + dx * (kTick + 1.6), at.y + dy * (kTick + 1.6) + 0.37 * kLabelMm},
                          mark.dipLabel,
                          kLabelMm,
                          Anchor::middle,
                          0,
                          true});
    }
}

double structureInterval(const MapArea& area, const PageSheet& sheet,
                         const GeologicalMap& geology, double interval) {
    // The contour interval, or the least multiple of it whose lines lie 2.5 mm apart on the page
    // or more, so that each can be told from the next; each still meets the topographic contour
    // of its height.
    const CellField ground = CellField::ofGround(sheet.ground);
    // Tried from the finest up. If 10 m contours lie 1 mm apart on evenly sloping beds, 20 m gives
    // 2 mm, still too close, and 50 m gives 5 mm and is taken.
    for (double k : {1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0}) {
        const std::vector<StructureContour> contours =
            geology.structureContours(interval * k, ground.lowest(), ground.highest());
        // With no neighbouring pair to measure, the distance stays huge and the interval is
        // accepted as it is.
        double spacing = 1e9;
        // A sample of at most eight contours, each measured from its middle point, keeps the
        // search short.
        for (std::size_t a = 0; a + 1 < contours.size() && a < 8; ++a) {
            const PagePoint p = area.at(contours[a].points[contours[a].points.size() / 2]);
            for (const StructureContour& other : contours) {
                // Just the contours one step higher or lower count; pieces of the same height may
                // lie close together. The comparison is exact, so heights must be exact multiples
                // of the interval.
                if (std::abs(other.height - contours[a].height) != interval * k) {
                    continue;
                }
                for (const geo::SheetPoint& q : other.points) {
                    spacing = std::min(spacing, length(p, area.at(q)));
                }
            }
        }
        if (spacing >= 2.5) {
            return interval * k;
        }
    }
    return interval * 100;
}

void drawStructureContours(Page& page, const MapArea& area, const PageSheet& sheet,
                           const GeologicalMap& geology, double interval) {
    const CellField ground = CellField::ofGround(sheet.ground);
    // The interval is found afresh here, so pass the plain contour interval and not one already
    // widened by structureInterval.
    for (const StructureContour& contour :
         geology.structureContours(structureInterval(area, sheet, geology, interval),
                                   ground.lowest(), ground.highest())) {
        const std::vector<PagePoint> points = onPage(area, contour.points);
        page.add(PathItem{points, false, std::nullopt, Stroke{kStructureColour, 0.2, 1.0}});
        // The height at the line's end that lies inside the frame, facing along the line.
        const PagePoint a = points.front(), b = points[std::min<std::size_t>(1, points.size() - 1)];
        double angle = std::atan2(b.y - a.y, b.x - a.x) * 180 / std::numbers::pi;
        // Text that would be upside down is turned by half a circle and anchored at its end
        // instead, so it still reaches from the line's first point along the line and not out
        // beyond it.
        const bool flipped = angle > 90 || angle <= -90;
        if (flipped) {
            angle += angle > 0 ? -180 : 180;
        }
        // The unturned direction, since the 1.5 mm must lead into the line whether or not the text
        // was flipped.
        const double radians = std::atan2(b.y - a.y, b.x - a.x);
        const PagePoint label{a.x + std::cos(radians) * 1.5, a.y + std::sin(radians) * 1.5};
        // Half a millimetre off the line, to the upper side of the text: at angle 0 this simply
        // moves it up.
        page.add(TextItem{{label.x + std::sin(angle * std::numbers::pi / 180) * 0.5,
                           label.y - std::cos(angle * std::numbers::pi / 180) * 0.5},
                          heightText(contour.height),
                          kLabelMm * 0.9,
                          flipped ? Anchor::end : Anchor::start,
                          angle,
                          false,
                          kStructureColour});
    }
}

void drawOutcropPoints(Page& page, const MapArea& area, const GeologicalMap& geology) {
    // One point a line, at its middle, for the longest lines: enough to start from, not the
    // answer.
    std::vector<geo::Polyline> lines;
    for (const MapLine& line : geology.lines()) {
        // Faults are left out, and so are contacts of ten points or fewer.
        if (line.kind == LineKind::contact && line.points.size() > 10) {
            lines.push_back(line.points);
        }
    }
    // Length is judged by the number of points, not by millimetres.
    std::sort(lines.begin(), lines.end(),
              [](const geo::Polyline& a, const geo::Polyline& b) { return a.size() > b.size(); });
    lines.resize(std::min<std::size_t>(lines.size(), 4));
    for (const geo::Polyline& line : lines) {
        const PagePoint at = area.at(line[line.size() / 2]);
        constexpr int kSides = 16;
        // A filled polygon of 16 corners, 0.7 mm in radius, serves as the round dot.
        PathItem dot{{}, true, ui::kBlack, std::nullopt};
        for (int k = 0; k < kSides; ++k) {
            const double a = 2 * std::numbers::pi * k / kSides;
            dot.points.push_back({at.x + 0.7 * std::cos(a), at.y + 0.7 * std::sin(a)});
        }
        page.add(std::move(dot));
    }
}

}  // namespace handouts
