/*
 * Turns the kind and interval of a map picture into a plan and an interval offered for it.
 */
#include "memtool/PlanArguments.h"

#include "memtool/CliSupport.h"

namespace memtool {

PlanChoice planChoice(const std::string& kind, std::optional<int> interval) {
    // Any text but contour and model gives tint; an unknown kind is not refused here.
    const maps::Plan plan = kind == "contour" ? maps::Plan::contour
                            : kind == "model" ? maps::Plan::model
                                              : maps::Plan::tint;
    const maps::IntervalTable& offered = maps::offeredIntervals(plan);
    // kFirstShownEntry counts from one, hence the minus one.
    const int wanted =
        interval.value_or(offered[static_cast<std::size_t>(maps::kFirstShownEntry - 1)]);
    if (!maps::isOffered(plan, wanted)) {
        throw UsageError("the interval " + std::to_string(wanted) +
                         " is not offered for this drawing; choose one of " +
                         maps::offeredIntervalsText(plan));
    }
    // Narrowed only after isOffered has accepted the value.
    return {plan, static_cast<std::int16_t>(wanted)};
}

}  // namespace memtool
