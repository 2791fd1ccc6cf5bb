/*
 * Runs memtool's geomap command inside the test process on a small map file laid over a sample
 * sheet, and checks its exit status, messages and output files. writeMap supplies the map, with a
 * fault section that a test can replace. One test draws successfully; the others go wrong on the
 * command line, which ends with status 2, or in what the map file says, which ends with 1. After
 * either kind of failure no output may be left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/MemtoolInProcess.h"
#include "support/SheetFixture.h"

namespace {

namespace fs = std::filesystem;
using fixture::runMemtool;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";

// The issue's own example: two contacts and a fault across 御殿場.
fs::path writeMap(const fs::path& folder, const std::string& faults = R"(,
  "faults": [{"name": "F1", "at": [200, 100], "strike": "N80W", "dip": "70N", "throw": 50,
              "down": "N"}])") {
    const fs::path map = folder / "map.json";
    // The faults text is spliced in after the contacts array, so it has to begin with a comma and
    // leave the closing brace to this function; an empty string gives a map without faults. The
    // sheet's path goes into the JSON unescaped, so it must hold no quote or backslash.
    fixture::writeBytes(map, R"({"sheet": ")" + kGotemba.string() + R"(",
  "units": [{"name": "Upper", "colour": "#e0c070"}, {"name": "Middle"}, {"name": "Lower"}],
  "contacts": [{"base_of": "Upper", "at": [140, 200], "strike": "N18E", "dip": "30E"},
               {"base_of": "Middle", "at": [120, 200], "strike": "N18E", "dip": "30E"}])" +
                                 faults + "}\n");
    return map;
}

TEST(GeoMapCommand, DrawsTheMapItsStructureContoursAndASection) {
    const fs::path folder = fixture::freshFolder("geomap-command");
    const fs::path map = writeMap(folder);
    const auto run = runMemtool({"geomap", map.string(), (folder / "map.png").string(),
                                 "--structure-contours", "Middle", "--interval", "100", "--section",
                                 "20,300", "380,100", (folder / "section.svg").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Three units have two contacts because the lowest unit has no base.
    EXPECT_NE(run.out.find("map.png: the map, 3 units, 2 contacts, 1 fault, "), std::string::npos)
        << run.out;
    // A PNG file opens with the byte 0x89 followed by the letters PNG, so the check starts at the
    // second byte.
    EXPECT_EQ(fixture::bytesOf(folder / "map.png").substr(1, 3), "PNG");
    const std::string section = fixture::bytesOf(folder / "section.svg");
    for (const char* part : {"class=\"unit\"", "class=\"fault\"", "class=\"contact\"",
                             "base of Middle: apparent dip", "fault F1: apparent dip"}) {
        EXPECT_NE(section.find(part), std::string::npos) << part;
    }
    const auto svg = runMemtool({"geomap", map.string(), (folder / "map.svg").string()});
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_NE(fixture::bytesOf(folder / "map.svg").find("<svg"), std::string::npos);
}

TEST(GeoMapCommand, WhatTheCommandLineGetsWrongIsRefusedBeforeAnythingIsWritten) {
    const fs::path folder = fixture::freshFolder("geomap-usage");
    const fs::path map = writeMap(folder);
    const std::string png = (folder / "map.png").string();
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string said;
    };
    // Section points are in map coordinates, which run to 400 over the sheet's 200 cells, so 10,10
    // to 10,11 is half a cell. Where a case breaks two rules, such as a short line with a section
    // named map.json, said holds the one that must be reported.
    const Case cases[] = {
        {{png, "--interval", "50"}, 2, "--structure-contours and --interval go together"},
        {{png, "--structure-contours", "Lower", "--interval", "50"},
         2,
         "--structure-contours Lower: names no unit with a base on this map; the contacts are "
         "the bases of Upper, Middle"},
        {{png, "--structure-contours", "Middle", "--interval", "0.1"},
         2,
         "--interval: more than 1000 structure contours"},
        {{(folder / "map.bmp").string()}, 2, "map.bmp: the map's name must end in .png or .svg"},
        {{map.string()}, 2, "map.json: the map's name must end in .png or .svg"},
        {{(folder / "map.svg").string(), "--section", "10,10", "10,11", map.string()},
         2,
         "the section's name must end in .svg"},
        {{png, "--section", "10,10", "10,11", (folder / "s.svg").string()},
         2,
         "--section: a line shorter than a cell has no section"},
        {{png, "--section", "10,10", "10,11", png}, 2, "map.png"},
        {{png, "--gpkg", (folder / "m.gpkg").string()},
         2,
         "this program was built without the GeoPackage and GeoTIFF writers"},
        {{png, "--tint", "11"}, 2, "--tint"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"geomap", map.string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto run = runMemtool(arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err << "\n  wanted: " << c.said;
        std::size_t files = 0;
        // Counting the files instead of looking for map.png also catches a section, or a partial
        // file under another name.
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) {
            ++files;
        }
        EXPECT_EQ(files, 1u) << c.said << ": only the map file is there";
    }
}

TEST(GeoMapCommand, AMapThatCannotBeLaidSaysWhereAndWritesNothing) {
    const fs::path folder = fixture::freshFolder("geomap-bad-map");
    // A strike of N80W points the other way to S80E, only 10° from E, so E is taken as along the
    // fault and not as a side of it. The default N is 80° away from the strike.
    const fs::path map = writeMap(folder, R"(,
  "faults": [{"name": "F1", "at": [200, 100], "strike": "N80W", "dip": "70N", "throw": 50,
              "down": "E"}])");
    const auto run = runMemtool({"geomap", map.string(), (folder / "map.png").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("map.json: faults[0] (F1): down: the downthrown side E lies along "
                           "the fault's strike"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(folder / "map.png"));
    // The same map file is overwritten with one whose entries are in order but whose sheet does
    // not exist, so the message has to name the sheet.
    fixture::writeBytes(map, R"({"sheet": "nowhere.mem", "units": [{"name": "A"}, {"name": "B"}],
        "contacts": [{"base_of": "A", "at": [1, 1], "strike": "NS", "dip": "30E"}]})");
    const auto missing = runMemtool({"geomap", map.string(), (folder / "map.png").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("nowhere.mem"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(folder / "map.png"));
}

}  // namespace
