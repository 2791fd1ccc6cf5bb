#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "maps/PlaneFigures.h"
#include "sheet/CellGrid.h"
#include "sheet/ElevationGrid.h"
#include "sheet/SheetRecords.h"
#include "sheet/ViewerSheet.h"

namespace viewer {

enum PlanKind : std::int16_t { kNoPlan = 0, kTintMap = 1, kContourMap = 2, kModelSheets = 3 };
enum MouseTool : std::int16_t {
    kNoTool = 0,
    kSectionTool = 2,
    kOutcropTool = 3,
    kThreePointTool = 4
};

using CellInts = sheet::CellGrid<std::int32_t, 251>;
using CellShorts = sheet::CellGrid<std::int16_t, 251>;
using CellDoubles = sheet::CellGrid<double, 251>;

// The main window's whole state: one record, owned by the window for the whole run, in the order
// the window's parts were laid down (sheet, tint, readout, header, tool positions, dialog,
// contours, section and outcrop, neighbours). Everything starts at zero.
struct ViewerState {
    // The sheet in use.
    std::string PathName;  // UTF-8 path of the sheet to load (also the save's working name)
    std::u32string headerRecord;
    std::vector<int> shortRecords;  // rows that end before their 200th field
    sheet::ElevationGrid elevation;
    // Path the sheet in use was read from; PathName stops naming it once a picture is saved.
    std::string sheetInUsePath;
    // Its fields with data are whole metres (sheet::ViewerSheet::inWholeMetres).
    bool sheetInWholeMetres = false;

    // The contour map's marks: the grey each cell is drawn in.
    CellInts tintRed;

    std::string placeName;

    // Cursor readout, whole seconds of arc.
    std::int32_t cursorLongitude = 0;
    std::int32_t cursorLatitude = 0;

    // Rest of the header and the extremes.
    float cellSpacingLon = 0;
    float cellSpacingLat = 0;
    std::int32_t westLongitude = 0;
    std::int32_t southLatitude = 0;
    std::int32_t eastLongitude = 0;
    std::int32_t northLatitude = 0;
    std::string maxHeightText;
    std::string minHeightText;

    // Positions of the mouse tools, map pixels.
    std::int16_t pressX = 0;
    std::int16_t pressY = 0;
    std::int16_t releaseX = 0;
    std::int16_t releaseY = 0;
    std::int16_t bandEndX = 0;
    std::int16_t bandEndY = 0;
    std::int16_t refX = 0;
    std::int16_t refY = 0;

    // Interval dialog and plan drawings.
    std::array<std::int16_t, 11> intervalTable{};
    std::int16_t intervalIndex = 0;
    PlanKind planKind = kNoPlan;
    std::int16_t intervalValue = 0;
    std::int16_t whiteThreshold = 0;
    std::string whiteThresholdText;
    MouseTool mouseTool = kNoTool;

    CellShorts contourLevel;

    // Cross-section.
    std::int32_t halfDx = 0;
    std::int32_t halfDy = 0;
    // The ends of the line the section was last drawn along: a press of another tool moves
    // pressX, pressY and releaseX, releaseY, but not the section on the screen.
    std::int16_t sectionStartX = 0;
    std::int16_t sectionStartY = 0;
    std::int16_t sectionEndX = 0;
    std::int16_t sectionEndY = 0;
    std::int32_t sampleCount = 0;
    std::array<std::int16_t, 301> sectionHeights{};
    float metresPerPixel = 0;
    float exaggeration = 0;
    CellDoubles planeHeights;
    // The latest section line on the map, which the section window's cancel removes: where it
    // starts (a press of another button moves pressX, pressY but not the line) and whether it is
    // still there.
    std::int16_t bandStartX = 0;
    std::int16_t bandStartY = 0;
    bool bandOnMap = false;

    // Outcrop tool.
    std::int16_t outcropStage = 0;
    double strikeAzimuth = 0;
    double strikeDegrees = 0;
    std::int16_t strikeDx = 0;
    std::int16_t strikeDy = 0;
    std::int16_t prevStrikeDx = 0;
    std::int16_t prevStrikeDy = 0;
    double clickAzimuth = 0;
    double dipAzimuth = 0;
    std::int16_t dipAngle = 0;
    double refHeight = 0;
    double rowFactor = 0;
    double colFactor = 0;
    double cosDipFactor = 0;
    // The cross marker on the map; a second button pressed during a drag must not leave one
    // behind.
    bool crossOnMap = false;
    std::int16_t crossX = 0;
    std::int16_t crossY = 0;
    bool planeTraced = false;
    maps::TracedFigures tracedFigures;
    // A plane has been traced and not cancelled: sections are coloured by it (its figures may
    // have been painted over since).
    bool planeInUse = false;

    // Neighbour commands.
    std::int32_t neighbourCode = 0;
    std::string neighbourPrefix;
    std::string neighbourCodeText;
};

}  // namespace viewer
