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
    bool japanese = false;    // the figure's words in Japanese rather than English
    // Beds laid on the plane, as for `outcrop`: "20,35,50", up from it unless downward.
    std::string beds;
    bool bedsDownward = false;
    std::string datum;
    // The section window's samples on the windows' square cells rather than the ground's.
    bool nominalCells = false;
};

// `memtool section`: the samples along a line as CSV on `out`, on the ground or as the section
// window samples them, with the plane's height per sample when a plane is given and the bed the
// ground lies in when beds are laid on it, and optionally the profile as an SVG figure.
int sectionCommand(const SectionRequest& request, std::ostream& out, std::ostream& err);

}  // namespace memtool
