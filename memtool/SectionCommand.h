#pragma once

#include <ostream>
#include <string>

namespace memtool {

struct SectionRequest {
    std::string sheet;
    std::string from;  // "X,Y" in map pixels
    std::string to;
    bool enlarged = false;
    bool json = false;  // the samples as a JSON array instead of CSV
    // A plane, as for `outcrop`: all three or none.
    std::string at;
    std::string strike;
    std::string dip;
    std::string svg;          // the figure to write, if any
    double exaggeration = 1;  // the figure's vertical exaggeration
    std::string datum;        // as --datum names it; empty: the sheet's own
};

// `memtool section`: the section window's samples along a line as CSV on `out`, with the
// plane's height per sample when a plane is given, and optionally the profile as an SVG figure.
int sectionCommand(const SectionRequest& request, std::ostream& out, std::ostream& err);

}  // namespace memtool
