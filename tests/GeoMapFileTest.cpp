/*
 * Checks how geological map files are read, written back and refused. A mistake can surface at two
 * stages: parseMapText rejects what the text alone shows to be wrong, and layMap rejects what
 * needs the sheet's elevations or the geometry of the planes. Both throw MapFileError, with a
 * message that leads to the entry and field at fault. readMapFile works from a path and turns away
 * a FIFO, a folder or a file over the size limit. Tests that compare wording hold an InEnglish,
 * since the language of the messages is shared state.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "geomap/MapFile.h"
#include "geomap/MapLaying.h"
#include "memtool/EnglishTable.h"
#include "support/SheetFixture.h"
#include "wording/Translation.h"

namespace {

namespace fs = std::filesystem;

// The messages are read as memtool gives them.
struct InEnglish {
    // Constructor and destructor pair the change, so English ends with the test, even one that
    // leaves early at an ASSERT. It has to be a named object: a bare temporary would be gone
    // before the next statement.
    InEnglish() { memtool::speakEnglish(); }
    ~InEnglish() { wording::install(nullptr); }
};

// Every field a map file may have.
const char* const kFullMap = R"({
  "sheet": "5238/523877.mem",
  "datum": "JGD2011",
  "units": [
    {"name": "Alluvium", "colour": "#f0f0b0"},
    {"name": "Upper", "colour": "#e0c070"},
    {"name": "Middle"},
    {"name": "Lower"},
    {"name": "Basement", "comment": "below every contact"}
  ],
  "contacts": [
    {"base_of": "Alluvium", "at": {"lon": 138.93, "lat": 35.29, "z": 400}, "strike": "EW",
     "dip": "0", "unconformity": true},
    {"base_of": "Middle", "points": [[100, 100], [300, 120], [150, 300, 900]],
     "beds": [120]},
    {"base_of": "Lower", "at": [120, 200], "strike": "N18E", "dip": "30SE",
     "beds": [], "beds_downward": false}
  ],
  "faults": [
    {"name": "F2", "at": [200, 100], "strike": "N80W", "dip": "70N", "throw": 50,
     "down": "N"},
    {"name": "F1", "at": [250, 300], "strike": "NS", "dip": "60/90",
     "slip": {"pitch": "40N", "distance": 120}, "down": "E", "after": "Upper"}
  ]
}
)";

TEST(GeoMapFile, WhatIsReadIsWrittenBackAsItWasWritten) {
    const geomap::MapDocument map = geomap::parseMapText(kFullMap, "full.json");
    // Five units need four bases, yet there are three contacts: the bed in Middle's contact
    // supplies the base of Upper, the unit above it.
    ASSERT_EQ(map.units.size(), 5u);
    EXPECT_EQ(map.units[1].colour, ui::rgb(0xe0, 0xc0, 0x70));
    EXPECT_FALSE(map.units[2].colour);
    EXPECT_TRUE(map.contacts[0].plane.at->geographic);
    EXPECT_EQ(map.contacts[1].plane.points[2].elevation, 900);
    EXPECT_EQ(map.faults[1].slip->pitchEnd, "N");
    const std::string written = geomap::mapFileText(map);
    const geomap::MapDocument again = geomap::parseMapText(written, "again.json");
    // The written text is compared with a second writing, not with kFullMap, whose layout differs.
    // The field checks above are needed as well, since a value lost on the first reading would be
    // missing from both texts.
    EXPECT_EQ(geomap::mapFileText(again), written);
    EXPECT_NE(written.find(R"("at": [
        120,
        200
      ],)"),
              std::string::npos)
        << "whole numbers stay whole:\n"
        << written;
}

TEST(GeoMapFile, AMistakeIsNamedByItsEntryAndField) {
    const InEnglish english;
    // A small map to break one field at a time.
    const std::string good = R"({"sheet": "s.mem",
      "units": [{"name": "Upper"}, {"name": "Middle"}, {"name": "Lower"}],
      "contacts": [{"base_of": "Upper", "at": [140, 200], "strike": "N18E", "dip": "30E"},
                   {"base_of": "Middle", "at": [120, 200], "strike": "N18E", "dip": "30E"}],
      "faults": [{"name": "F1", "at": [200, 100], "strike": "N80W", "dip": "70N",
                  "throw": 50, "down": "N"}]})";
    // Only if this map is accepted can each refusal below be put down to its one edit.
    ASSERT_NO_THROW(geomap::parseMapText(good, "m.json"));
    struct Case {
        std::string from, to;
        std::string said;
    };
    const Case cases[] = {
        {R"("units": [)", R"("units": [,)", "m.json: not JSON (line 2, column 17)"},
        {R"("dip": "30E"},)", R"("dip": "30E", "dip": "20E"},)", "dip is given twice"},
        {R"("throw": 50)", R"("throw": 5e400)", "m.json: not JSON: number overflow"},
        {R"("strike": "N18E", "dip": "30E"},)", R"("dip": "30E"},)",
         "m.json: contacts[0] (base of Upper): strike: is missing"},
        {R"({"base_of": "Upper", "at")", R"({"base_of": "Upper", "strke": 1, "at")",
         "contacts[0] (base of Upper): strke: is no field here (its fields: base_of, at"},
        {R"({"name": "Upper"})", R"({"name": "Upper", "colour": "yellow"})",
         "units[0]: colour: wants a colour as #rrggbb, not yellow"},
        {R"({"name": "Lower"})", R"({"name": "Upper"})",
         "units[2] (Upper): name: a unit of this name"},
        {R"("base_of": "Middle")", R"("base_of": "Midle")",
         "contacts[1] (base of Midle): base_of: names no unit of the map"},
        {R"("base_of": "Middle")", R"("base_of": "Lower")",
         "contacts[1] (base of Lower): base_of: the lowest unit lies below every contact"},
        {R"("base_of": "Middle")", R"("base_of": "Upper")",
         "contacts[1] (base of Upper): base_of: contacts[0] (base of Upper) gives the base of "
         "Upper already"},
        {R"("base_of": "Middle", "at": [120, 200], "strike": "N18E", "dip": "30E"})",
         R"("base_of": "Upper", "at": [120, 200], "strike": "N18E", "dip": "30E", "beds": [20]})",
         "contacts[1] (base of Upper): beds: there are not as many units above"},
        {R"("strike": "N18E", "dip": "30E"},
                   {"base_of": "Middle")",
         R"("strike": "N18E", "dip": "30S"},
                   {"base_of": "Middle")",
         "contacts[0] (base of Upper): strike N18E and dip 30S say two planes"},
        {R"("at": [140, 200])", R"("at": [140, 200], "points": [[1, 1], [2, 2], [3, 1]])",
         "contacts[0] (base of Upper): points: give the plane by three points or by at, strike "
         "and dip"},
        {R"("at": [140, 200])", R"("at": [440, 200])",
         "contacts[0] (base of Upper): at: wants a number from 0 to 400"},
        {R"(},
                   {"base_of": "Middle", "at": [120, 200], "strike": "N18E", "dip": "30E"})",
         "}", "units[1] (Middle): has no base: give a contact with \"base_of\": \"Middle\""},
        {R"("throw": 50)", R"("throw": 50, "slip": {"pitch": "40E", "distance": 10})",
         "faults[0] (F1): give a fault's movement as a throw or as a slip"},
        {R"("down": "N")", R"("down": "north")",
         "faults[0] (F1): down: wants a compass point (N, NE, E, SE, S, SW, W, NW), not north"},
        {R"("throw": 50)", R"("slip": {"pitch": "95E", "distance": 10})",
         "faults[0] (F1): pitch: wants the angle and the end of the strike line it is measured "
         "from, such as 40E, not 95E"},
        {R"("down": "N")", R"("down": "N", "after": "Top")",
         "faults[0] (F1): after: names no unit of the map"},
        {R"("sheet": "s.mem",)", R"("sheet": "s.mem", "datum": "WGS84",)",
         "m.json: datum: wants Tokyo, JGD2000, JGD2011 or JGD2024, not WGS84"},
    };
    for (const Case& c : cases) {
        std::string broken = good;
        const std::size_t at = broken.find(c.from);
        // An edit that matches nothing would leave the good map in place, so it ends the test
        // here.
        ASSERT_NE(at, std::string::npos) << c.from;
        broken.replace(at, c.from.size(), c.to);
        try {
            geomap::parseMapText(broken, "m.json");
            ADD_FAILURE() << "taken: " << broken;
        } catch (const geomap::MapFileError& wrong) {
            EXPECT_NE(std::string(wrong.what()).find(c.said), std::string::npos)
                << wrong.what() << "\n  wanted: " << c.said;
        }
    }
}

TEST(GeoMapFile, WhatOnlyTheSheetShowsIsNamedWhenTheMapIsLaid) {
    const InEnglish english;
    auto ground = std::make_unique<sheet::ElevationGrid>();
    ground->fill(500);
    // Map coordinates run two to a cell, so cell 50 spans 98 to 100 and the first case's point at
    // 99, 99 lands on the only cell without an elevation.
    ground->set(50, 50, -1);
    const geomap::MapFrame frame{geology::GridFrame::squareCells(50), std::nullopt, std::nullopt,
                                 false};
    struct Case {
        const char* contact;
        const char* fault;
        std::string said;
    };
    // After the missing elevation, the cases fail on geometry. Three points on one diagonal, all
    // at 500 m, fix no plane. A fault striking EW has the ends E and W, so its down side cannot be
    // E and its pitch cannot be measured from N. A dip of 0, which a contact may have, is refused
    // for a fault.
    const Case cases[] = {
        {R"("at": [99, 99], "strike": "NS", "dip": "30E")", "",
         "contacts[0] (base of Upper): at: the sheet has no elevation there"},
        {R"("points": [[10, 10], [20, 20], [30, 30]])", "",
         "contacts[0] (base of Upper): points: the three points coincide or lie on one line"},
        {R"("at": [10, 10], "strike": "NS", "dip": "30E")",
         R"("at": [10, 10], "strike": "EW", "dip": "60N", "throw": 5, "down": "E")",
         "faults[0] (F): down: the downthrown side E lies along the fault's strike"},
        {R"("at": [10, 10], "strike": "NS", "dip": "30E")",
         R"("at": [10, 10], "strike": "EW", "dip": "60N", "slip": {"pitch": "30N",
           "distance": 5}, "down": "N")",
         "faults[0] (F): pitch: the pitch is measured from an end of the strike line, and N lies "
         "at neither"},
        {R"("at": [10, 10], "strike": "NS", "dip": "30E")",
         R"("at": [10, 10], "strike": "EW", "dip": "0", "throw": 5, "down": "N")",
         "faults[0] (F): dip: a fault's plane must dip"},
    };
    for (const Case& c : cases) {
        std::string text = std::string(R"({"sheet": "s.mem", "units": [{"name": "Upper"},
            {"name": "Lower"}], "contacts": [{"base_of": "Upper", )") +
                           c.contact + "}]";
        // An empty fault string leaves the faults field out altogether, which the parser accepts.
        if (*c.fault) {
            text += std::string(R"(, "faults": [{"name": "F", )") + c.fault + "}]";
        }
        text += "}";
        // Parsing stays outside the try, so a map refused this early would fail the test: the
        // mistake has to get through to layMap.
        const geomap::MapDocument map = geomap::parseMapText(text, "m.json");
        try {
            geomap::layMap(map, *ground, frame, "m.json");
            ADD_FAILURE() << "laid: " << text;
        } catch (const geomap::MapFileError& wrong) {
            EXPECT_NE(std::string(wrong.what()).find(c.said), std::string::npos)
                << wrong.what() << "\n  wanted: " << c.said;
        }
    }
}

TEST(GeoMapFile, OnlyASmallRegularFileIsRead) {
    const InEnglish english;
    const fs::path folder = fixture::freshFolder("geomap-hostile");
    const fs::path fifo = folder / "map.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // No writer ever opens the FIFO: reading it would wait for ever.
    EXPECT_THROW(geomap::readMapFile(fifo), geomap::MapFileError);
    EXPECT_THROW(geomap::readMapFile(folder), geomap::MapFileError);
    const fs::path huge = folder / "huge.json";
    // The sheet's name alone fills the limit, and the 13 characters around it push the file over.
    // The JSON is well formed, so the message is checked to make sure that size was the reason for
    // the refusal.
    fixture::writeBytes(huge, "{\"sheet\": \"" + std::string(geomap::kLargestMapFile, 'x') + "\"}");
    try {
        geomap::readMapFile(huge);
        ADD_FAILURE() << "a huge file was read";
    } catch (const geomap::MapFileError& wrong) {
        EXPECT_NE(std::string(wrong.what()).find("too large for a map file"), std::string::npos)
            << wrong.what();
    }
}

}  // namespace
