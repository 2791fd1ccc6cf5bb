#pragma once

// The parts a map page is drawn from, shared by the page's files.

#include <string>

#include "handouts/LevelLines.h"
#include "handouts/MapPage.h"

namespace handouts {

// Where the sheet's cells lie on the page: cell (column, row) spans the rectangle from
// left + (column - 1) * cellWidth, top + (row - 1) * cellHeight.
struct MapArea {
    double left;
    double top;
    double cellWidth;
    double cellHeight;
    double width() const { return 200 * cellWidth; }
    double height() const { return 200 * cellHeight; }
    PagePoint at(geo::SheetPoint p) const {
        return {left + p.x * cellWidth, top + p.y * cellHeight};
    }
};

struct Box {
    double left, top, width, height;
};

inline constexpr ui::Rgb kContourColour = ui::rgb(150, 85, 30);
inline constexpr ui::Rgb kStructureColour = ui::rgb(20, 70, 200);
inline constexpr double kLabelMm = 2.2;
inline constexpr double kLegendTextMm = 2.6;

// "1:50 000", "1,250 m": numbers as a page writes them, thousands apart by a thin space.
std::string groupedNumber(long long value);
std::string heightText(double metres);

// The cells' fill: the tint's colours or the units', as an image over the map.
void drawFill(Page& page, const MapArea& area, const PageSheet& sheet, const MapChoice& choice);
// The contours of the field every `interval`, every fifth heavier and labelled with its height
// along the line, the line broken under its label.
void drawContours(Page& page, const MapArea& area, const CellField& field, double interval,
                  bool indexLabels, ui::Rgb colour, bool dashed);
void drawGeologyLines(Page& page, const MapArea& area, const GeologicalMap& geology);
void drawAttitudes(Page& page, const MapArea& area, const GeologicalMap& geology);
// The interval the structure contours are drawn at: the contours' or a multiple far enough apart.
double structureInterval(const MapArea& area, const PageSheet& sheet, const GeologicalMap& geology,
                         double interval);
void drawStructureContours(Page& page, const MapArea& area, const PageSheet& sheet,
                           const GeologicalMap& geology, double interval);
// A few points where the contacts meet the ground, spread over the sheet, for an exercise.
void drawOutcropPoints(Page& page, const MapArea& area, const GeologicalMap& geology);
// The frame with its longitude and latitude ticks and labels.
void drawGraticule(Page& page, const MapArea& area, const PageSheet& sheet);

void drawScaleBar(Page& page, double left, double top, int scale, const Say& say);
void drawNorthArrow(Page& page, double centreX, double top, double height, const Say& say);
void drawLegend(Page& page, const Box& box, const PageSheet& sheet, const MapChoice& choice,
                bool withGeology, double structureInterval, const Say& say);
// The section along the line beneath the map, at the map's scale along it.
void drawSection(Page& page, const Box& box, const MapArea& area, const PageSheet& sheet,
                 const MapChoice& choice, const profiles::GroundLine& line, int scale,
                 const Say& say);

}  // namespace handouts
