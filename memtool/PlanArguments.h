#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "maps/IntervalTables.h"

namespace memtool {

// `--kind` and `--interval` of a map picture: the drawing and one of the intervals its dialog
// offers, by default the one the dialog first shows. Throws UsageError, naming the intervals
// there are, for another.
struct PlanChoice {
    maps::Plan plan;
    std::int16_t interval;
};
PlanChoice planChoice(const std::string& kind, std::optional<int> interval);

}  // namespace memtool
