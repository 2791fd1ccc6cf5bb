#pragma once

#include <optional>
#include <ostream>
#include <string>

namespace memtool {

struct OutcropRequest {
    std::string sheet;
    std::string picture;  // .bmp or .png
    std::string at;       // "X,Y": the reference point in map pixels
    std::string strike;
    std::string dip;
    std::string kind = "tint";
    std::optional<int> interval;
    bool enlarged = false;
    std::string datum;
    std::string vectors;  // .geojson: the outcrop lines and the ground above the plane
};

// `memtool outcrop`: the window's trace of a plane given in numbers, as a picture like
// `render`'s, and optionally as vectors.
int outcropCommand(const OutcropRequest& request, std::ostream& err);

}  // namespace memtool
