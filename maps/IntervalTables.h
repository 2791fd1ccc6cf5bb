#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace maps {

// The three drawings of a whole sheet that the interval dialog starts.
enum class Plan { tint = 1, contour = 2, model = 3 };

// The intervals the interval dialog offers for a drawing, in the order UP steps through them:
// metres a colour step of the tint map, the contour interval, the layer interval of the model
// sheets.
using IntervalTable = std::array<std::int16_t, 10>;
const IntervalTable& offeredIntervals(Plan plan);

// The interval the dialog shows when it first opens: its second entry.
inline constexpr int kFirstShownEntry = 2;

bool isOffered(Plan plan, int interval);

// The offered intervals as a reader is told them: "10 20 40 60 80 100 150 200 300 400".
std::string offeredIntervalsText(Plan plan);

}  // namespace maps
