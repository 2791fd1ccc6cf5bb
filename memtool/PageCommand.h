#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "memtool/HandoutDrawing.h"

namespace memtool {

// `memtool page`: a map page, or a worksheet and its answer, for printing.
struct PageRequest {
    std::string sheet;
    std::string out;  // .pdf or .svg
    DrawingOptions drawing;
    std::string paper = "A4";
    bool landscape = false;
    std::string scale;
    std::string title;
    std::vector<std::string> section;  // FROM TO
    bool worksheet = false;
    bool structureContours = false;
};

CLI::App* addPageCommand(CLI::App& app, PageRequest& request);
int pageCommand(const PageRequest& request, std::ostream& out, std::ostream& err);

}  // namespace memtool
