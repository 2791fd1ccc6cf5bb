#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "geo/GroundFrame.h"
#include "geology/GridFrame.h"
#include "handouts/GeologicalMap.h"
#include "handouts/Page.h"
#include "profiles/GroundSection.h"
#include "sheet/ElevationGrid.h"

namespace handouts {

// A page's texts in its language: the Japanese source given, the text shown.
using Say = std::function<std::string(const char* source)>;

// The sheet a page or block is made of, measured on the ground.
struct PageSheet {
    const sheet::ElevationGrid& ground;
    std::string code;
    std::string placeName;
    geology::GridFrame frame;               // where the cells stand, metres
    std::optional<geo::GroundFrame> place;  // longitude and latitude; none where not known
    double cellEastWest = 50;               // metres, at the sheet's middle
    double cellNorthSouth = 50;
    bool enlarged = false;
};

// What the map shows: a drawing of the sheet, the topographic contours' or the tint's interval,
// the geological drawing laid on it, and its structure contours.
enum class Drawing { tint, contour, geology };
struct MapChoice {
    Drawing drawing = Drawing::contour;
    std::int16_t interval = 20;
    const GeologicalMap* geology = nullptr;  // for Drawing::geology
    bool structureContours = false;
};

enum class Paper { a4, a3 };

struct PageOptions {
    Paper paper = Paper::a4;
    bool landscape = false;
    std::optional<int> scale;  // N of 1:N; none: the largest round scale that fits
    std::string title;         // empty: the place name and the drawing
    std::optional<profiles::GroundLine> section;
    std::string date;  // the credit line's, as the caller's clock gives it
    Say say;
};

// Paper sizes and the margin every page keeps clear, millimetres.
struct PaperSize {
    double width;
    double height;
};
PaperSize paperSize(Paper paper, bool landscape);
inline constexpr double kMarginMm = 10;

// The largest round scale (1, 2, 2.5 or 5 times a power of ten) at which the sheet fits the
// page's map area; throws std::invalid_argument naming the reason when a given scale does not.
int fittingScale(const PageSheet& sheet, const PageOptions& options);

// The map page: the map at the scale, framed with longitude and latitude ticks, the title, a
// scale bar and a north arrow, the legend, the section beneath the map when asked, and the credit
// line. Throws std::invalid_argument, with a message for the user, for a scale that does not fit.
Page mapPage(const PageSheet& sheet, const MapChoice& choice, const PageOptions& options);

// A worksheet and its answer key: the exercise shows the topographic contours with their heights,
// the attitude symbols, the structure contours when asked and a few outcrop points; the answer is
// the same page with the geological drawing.
std::vector<Page> worksheetPages(const PageSheet& sheet, const MapChoice& choice,
                                 const PageOptions& options);

}  // namespace handouts
