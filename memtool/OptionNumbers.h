#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <utility>

namespace memtool {

// One rule for every number on memtool's command line: decimal digits only (no "0x10", no "inf"
// or "nan"), finite, and within the option's range, which keeps the work each command does
// bounded. What is refused is refused with the range in words.
struct NumberRule {
    const char* option;  // "--interval"
    const char* wants;   // "a whole number of metres"
    double lowest;
    double highest;
    bool whole;               // digits only, without a decimal point or an exponent
    const char* prefix = "";  // may come first and is not part of the number: "1:" of a scale
};

inline constexpr NumberRule kJobs{"--jobs", "a whole number", 1, 1024, true};
// The intervals the interval dialog offers lie within these; it says which it offers.
inline constexpr NumberRule kDrawingInterval{"--interval", "a whole number of metres", 1, 400,
                                             true};
// From the section window's own 1, which its button only raises: below it the figure of level
// ground grows a tick line for every tenth of a metre it shows.
inline constexpr NumberRule kSectionExaggeration{"--exaggeration", "a number", 1, 1000, false};
inline constexpr NumberRule kLayerInterval{"--interval", "a whole number of metres", 1, 32767,
                                           true};
inline constexpr NumberRule kBoard{"--board", "a thickness in mm", 0.01, 100, false};
inline constexpr NumberRule kModelExaggeration{"--exaggeration", "a number", 0.1, 1000, false};
inline constexpr NumberRule kMinimumArea{"--min-area", "an area in mm2", 0, 1'000'000, false};
inline constexpr NumberRule kBase{"--base", "a thickness in mm", 0, 1000, false};
// A laser's kerf is a tenth of a millimetre or two; a pin hole of 2 mm takes up to half its
// radius.
inline constexpr NumberRule kKerf{"--kerf", "a width in mm", 0, 1, false};
inline constexpr NumberRule kMinimumWidth{"--min-width", "a width in mm", 0, 100, false};
// A side of a cutter's bed or a printer's: from a hand's breadth to a large format's.
inline constexpr NumberRule kBedSide{"--bed", "WxH in mm, each", 20, 5000, false};
// The Z of a point of --three-points X,Y,Z: deeper than any sea, higher than any sheet holds.
inline constexpr NumberRule kStatedElevation{"--three-points", "an elevation Z in metres", -10000,
                                             10000, false};
// How large the model is drawn is bounded by the pages it may take, which depend on the sheet.
inline constexpr NumberRule kScale{"--scale", "1:N with a whole N", 1, 10'000'000, true, "1:"};

// The value `text` spells under `rule`. Throws UsageError: "--interval wants a whole number of
// metres from 1 to 32767, not '0x10'".
double strictNumber(const std::string& text, const NumberRule& rule);

// The rule as a transform of an option (option->transform(strictly(rule))): what it refuses ends
// the parse with that UsageError, and what it takes reaches the option's variable as the very
// value strictNumber reads, not as CLI11 would read the text ("010" is ten, not eight).
CLI::Validator strictly(const NumberRule& rule);

// `--beds`: the thicknesses as the window's box takes them (geology::parseThicknesses). Throws
// UsageError: "--beds wants up to 8 positive thicknesses in metres, such as 20,35,50, together at
// most 20000 m, not '20,,30'".
CLI::Validator bedThicknesses();

// Where a position given in pixels may lie: from 0 to `side` both ways.
struct PositionRange {
    double side;
    const char* pixels;  // what the pixels are of
};
// The map, as the window's mouse gives positions on it: 400 itself is a position it gives, for a
// drag that leaves the map.
inline constexpr PositionRange kMapPositions{400, "map pixels"};
// nobex's overview, on which a release anywhere makes a window (its corner then keeps the window
// on the sheet).
inline constexpr PositionRange kOverviewPositions{238, "pixels of nobex's overview"};

// "X,Y" as two numbers under the same rule, each within the range. Throws UsageError: "--at
// wants X,Y in map pixels, each from 0 to 400, not '-1e9,5'".
std::pair<float, float> parsePoint(const std::string& text, const char* option,
                                   const PositionRange& range);

}  // namespace memtool
