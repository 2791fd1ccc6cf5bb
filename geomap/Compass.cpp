/*
 * Reads compass points and the pitches written against them, writes pitches back, and measures the
 * angle between two azimuths.
 */
#include "geomap/Compass.h"

#include <cmath>
#include <regex>
#include <string>

#include "geology/AttitudeNotation.h"
#include "numbers/TypedNumbers.h"

namespace geomap {

std::optional<double> compassAzimuth(std::string_view point) {
    static constexpr std::pair<std::string_view, double> kPoints[] = {
        {"N", 0},   {"NE", 45},  {"E", 90},  {"SE", 135},
        {"S", 180}, {"SW", 225}, {"W", 270}, {"NW", 315}};
    for (auto [name, azimuth] : kPoints) {
        if (point == name) {
            return azimuth;
        }
    }
    return std::nullopt;
}

std::optional<SlipEntry> parsePitch(std::string_view text) {
    static const std::regex kPitch(R"(([0-9]+(?:\.[0-9]+)?)(?:°|ﾟ)?([NESW]{1,2}))");
    const std::string pitch(text);
    std::smatch match;
    // The pattern admits any one or two of the four letters, so the lookup is what turns away ends
    // such as "NS" or "EN".
    if (!std::regex_match(pitch, match, kPitch) || !compassAzimuth(match.str(2))) {
        return std::nullopt;
    }
    const std::optional<double> angle = numbers::readDecimal(match.str(1));
    if (!angle || *angle > 90) {
        return std::nullopt;
    }
    return SlipEntry{*angle, match.str(2), 0};
}

std::string pitchText(const SlipEntry& slip) {
    return geology::shortestDecimal(slip.pitch) + slip.pitchEnd;
}

double anglesApart(double a, double b) {
    // fmod keeps the sign of the difference: 10 and 350 give -340, raised to 20; 350 and 10 give
    // 340, folded to 20.
    double d = std::fmod(a - b, 360.0);
    d = d < 0 ? d + 360 : d;
    return d > 180 ? 360 - d : d;
}

}  // namespace geomap
