#pragma once

#include <optional>
#include <string>

#include "geo/Datum.h"
#include "geo/SheetExtent.h"

namespace memtool {

// `--datum`: a datum's name or EPSG code; nothing when the option is not given.
std::optional<geo::Datum> parseDatum(const std::string& text);

// `--crs EPSG:N`: the code, nothing when the option is not given.
std::optional<int> parseEpsgCode(const std::string& text);

// `--at` of a command on an enlarged sheet: the corner of its nobex window, from the release
// point as `memtool enlarge` takes it; nothing when the option is not given.
std::optional<geo::WindowCorner> parseWindowCorner(const std::string& text);

}  // namespace memtool
