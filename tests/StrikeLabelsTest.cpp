// A strike typed into memtool comes back in its files as it was typed, whatever the reference
// point, even where memtool traces the plane as the window's outcrop tool does: the attitude
// goes to the plane as numbers, never through positions on the map.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/MemtoolInProcess.h"
#include "support/SheetFixture.h"

namespace {

namespace fs = std::filesystem;

// A quadrant bearing as a geologist writes it, degrees whole: "N18E", "S40W", "NS", "EW".
std::string quadrantBearing(int azimuth, const char* mark) {
    if (azimuth % 180 == 0) {
        return "NS";
    }
    if (azimuth % 180 == 90) {
        return "EW";
    }
    if (azimuth < 90) {
        return "N" + std::to_string(azimuth) + mark + "E";
    }
    if (azimuth < 180) {
        return "S" + std::to_string(180 - azimuth) + mark + "E";
    }
    if (azimuth < 270) {
        return "S" + std::to_string(azimuth - 180) + mark + "W";
    }
    return "N" + std::to_string(360 - azimuth) + mark + "W";
}

// The strike every feature of the file carries.
std::string strikeInFile(const fs::path& file) {
    std::ifstream in(file);
    const nlohmann::json trace = nlohmann::json::parse(in);
    std::string strike;
    for (const nlohmann::json& feature : trace["features"]) {
        const std::string here = feature["properties"]["strike"];
        if (!strike.empty() && here != strike) {
            return "features disagree: " + strike + ", " + here;
        }
        strike = here;
    }
    return strike;
}

// Each reference point with one way of writing the strike: as a bearing, with the halfwidth
// mark the boxes show, or as an azimuth.
struct Way {
    const char* name;
    const char* at;
    std::string (*typed)(int azimuth);
};
const Way kWays[] = {
    {"Bearings", "200,200", [](int a) { return quadrantBearing(a, ""); }},
    {"MarkedBearings", "333,57", [](int a) { return quadrantBearing(a, "ﾟ"); }},
    {"Azimuths", "17,381", [](int a) { return std::to_string(a); }},
};

class StrikeLabels : public ::testing::TestWithParam<Way> {};

TEST_P(StrikeLabels, EveryWholeDegreeStrikeIsWrittenAsItWasTyped) {
    const Way& way = GetParam();
    const fs::path folder = fixture::freshFolder("strike-labels");
    // Level ground at 100 m round the reference points, and no data elsewhere: every plane
    // crops out there, and the trace is small enough to make quickly.
    fixture::SheetBuilder patches;
    patches.field = [](int column, int row) {
        for (const Way& way : kWays) {
            std::istringstream at(way.at);
            int x = 0, y = 0;
            char comma = 0;
            at >> x >> comma >> y;
            if (std::abs(column - x / 2) <= 3 && std::abs(row - y / 2) <= 3) {
                return fixture::tenths(1000);
            }
        }
        return std::string("-9999");
    };
    const fs::path sheet = patches.writeTo(folder / "523877.mem");
    for (int azimuth = 0; azimuth < 360; ++azimuth) {
        const std::string typed = way.typed(azimuth);
        const fixture::MemtoolOutcome run = fixture::runMemtool(
            {"outcrop", sheet.string(), (folder / "p.bmp").string(), "--at", way.at, "--strike",
             typed, "--dip", "30/" + std::to_string((azimuth + 90) % 360), "--geojson",
             (folder / "t.geojson").string(), "--nominal-cells"});
        ASSERT_EQ(run.status, 0) << typed << ": " << run.err;
        EXPECT_EQ(strikeInFile(folder / "t.geojson"), quadrantBearing(azimuth, "ﾟ"))
            << typed << " at " << way.at;
    }
}

INSTANTIATE_TEST_SUITE_P(ThreePoints, StrikeLabels, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
