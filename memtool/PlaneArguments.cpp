#include "memtool/PlaneArguments.h"

#include <cmath>
#include <optional>
#include <regex>

#include "memtool/CliSupport.h"

namespace memtool {

namespace {

double turn(double degrees) {
    double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360 : reduced;
}

// Angle between two azimuths, 0 to 180.
double apart(double a, double b) {
    double d = turn(a - b);
    return d > 180 ? 360 - d : d;
}

std::optional<double> compassPoint(const std::string& letters) {
    static const std::pair<const char*, double> kPoints[] = {{"N", 0},    {"NE", 45}, {"E", 90},
                                                             {"SE", 135}, {"S", 180}, {"SW", 225},
                                                             {"W", 270},  {"NW", 315}};
    for (auto [name, azimuth] : kPoints) {
        if (letters == name) {
            return azimuth;
        }
    }
    return std::nullopt;
}

double strikeAzimuth(const std::string& text) {
    static const std::regex kQuadrant(R"(([NS])(\d+(?:\.\d+)?)(?:°|ﾟ)?([EW]))");
    static const std::regex kAzimuth(R"((\d+(?:\.\d+)?)(?:°|ﾟ)?)");
    std::smatch match;
    if (text == "NS") {
        return 0;
    }
    if (text == "EW") {
        return 90;
    }
    if (std::regex_match(text, match, kQuadrant) && std::stod(match[2]) <= 90) {
        double angle = std::stod(match[2]);
        bool north = match[1] == "N", east = match[3] == "E";
        return north ? (east ? angle : turn(-angle)) : (east ? 180 - angle : 180 + angle);
    }
    if (std::regex_match(text, match, kAzimuth) && std::stod(match[1]) <= 360) {
        return turn(std::stod(match[1]));
    }
    throw UsageError("--strike wants a bearing such as N18E or an azimuth such as 018, not '" +
                     text + "'");
}

}  // namespace

PlaneInNumbers parsePlane(const std::string& strike, const std::string& dip) {
    const double s = strikeAzimuth(strike);
    static const std::regex kDip(R"((\d{1,2})(?:°|ﾟ)?(?:([NESW]{1,2})|/(\d+(?:\.\d+)?))?)");
    std::smatch match;
    if (!std::regex_match(dip, match, kDip) || std::stoi(match[1]) > 90) {
        throw UsageError(
            "--dip wants whole degrees from 0 to 90 and the side, such as 30E or "
            "30/108, not '" +
            dip + "'");
    }
    const int angle = std::stoi(match[1]);
    std::optional<double> towards;
    if (match[2].matched) {
        towards = compassPoint(match[2]);
        if (!towards) {
            throw UsageError("--dip: '" + std::string(match[2]) + "' is no compass point");
        }
    } else if (match[3].matched) {
        towards = turn(std::stod(match[3]));
    } else if (angle != 0) {
        throw UsageError("--dip " + dip + ": which side does the plane dip to? Say 30E or 30/108");
    }
    const double right = turn(s + 90), left = turn(s - 90);
    if (!towards) {
        return {s, right, angle};
    }
    if (apart(*towards, right) == apart(*towards, left)) {
        throw UsageError("--dip " + dip + ": the side lies along the strike " + strike +
                         ", not on one side of it");
    }
    return {s, apart(*towards, right) < apart(*towards, left) ? right : left, angle};
}

}  // namespace memtool
