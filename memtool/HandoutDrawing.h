#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "handouts/GeologicalMap.h"
#include "handouts/MapPage.h"
#include "memtool/PlaneTraces.h"
#include "memtool/SheetFrame.h"
#include "sheet/ViewerSheet.h"

namespace memtool {

// What `page` and `block` draw: the drawing, its interval, a plane with its beds as `outcrop`
// takes them, or a geological map file, and the page's language.
struct DrawingOptions {
    std::vector<std::string> kind{"contour"};  // tint, contour, beds, or geology MAPFILE
    std::optional<int> interval;
    PlaneOptions plane;   // with --kind beds
    std::string contact;  // with a map file: whose base the structure contours are drawn on
    bool enlarged = false;
    std::string datum;
    std::string lang = "en";
};

void addDrawingOptions(CLI::App& command, DrawingOptions& options);

// The page's texts in the language asked for.
handouts::Say sayIn(const std::string& lang);

// A sheet read and its drawing made, checked before anything is written.
struct PreparedDrawing {
    std::unique_ptr<sheet::ViewerSheet> sheet;
    std::optional<SheetFrame> frame;
    std::unique_ptr<handouts::GeologicalMap> geology;
    std::unique_ptr<handouts::PageSheet> pageSheet;
    handouts::MapChoice choice;
    handouts::Say say;
};

// The texts are checked first (UsageError), then the sheet is read: a file that cannot be used
// (a sheet::SheetError and the like) is told on `err` in one line, and nothing is returned.
void checkDrawingOptions(const DrawingOptions& options);
std::optional<PreparedDrawing> prepareDrawing(const std::string& sheetPath,
                                              const DrawingOptions& options, std::ostream& out,
                                              std::ostream& err);

// The files the drawing reads, which no output may replace: the sheet, its datum sidecar, and
// the map file.
std::vector<std::filesystem::path> drawingInputs(const std::string& sheetPath,
                                                 const DrawingOptions& options);

// A position of `--section` on the sheet, in cells as a ground line takes them.
std::pair<double, double> sectionEnd(const std::string& text, const PreparedDrawing& drawing);

// Today's date for a credit line, or the one SOURCE_DATE_EPOCH gives, for pages made again
// exactly.
std::string creditDate();

}  // namespace memtool
