#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace geology {

// Beds laid on a traced plane, each of a true thickness in metres, from the plane up or down.
// Bed 1 lies next to the plane.
struct BedSequence {
    enum class Way { upward, downward };
    std::vector<double> thicknesses;
    Way way = Way::upward;
};

// "20, 35, 50": positive thicknesses in metres, decimal numbers as numbers::readDecimal reads
// them, separated by commas or blanks, full-width ones too. Throws std::invalid_argument with a
// message for the user for anything else (an empty field between two commas among it), for more
// beds than the palette has colours, or for beds thicker together than kThickestSequenceMetres.
std::vector<double> parseThicknesses(std::string_view text);
inline constexpr std::size_t kMostBeds = 8;
// Thicker than a sheet is wide, twice over: no sequence of beds on a sheet comes near it, and
// every face of one within it lies at a finite, exact distance from the plane.
inline constexpr double kThickestSequenceMetres = 20000;

// Distance of a point from the plane along the plane's normal, positive above it: the vertical
// distance (ground minus plane) times the cosine of the dip.
inline double normalDistance(double groundMinusPlane, double cosDip) {
    return groundMinusPlane * cosDip;
}

// The bed a point at the given normal distance lies in, or none outside the sequence. Like the
// outcrop tool's "at or above the plane", each bed holds its lower face: upward, bed k holds
// [top of k - 1, top of k); downward, [-base of k, -base of k - 1).
std::optional<int> bedAt(double normalDistance, const BedSequence& beds);

// The normal distances of the faces of the beds away from the plane, one a bed: positive
// upward, negative downward.
std::vector<double> faceDistances(const BedSequence& beds);

}  // namespace geology
