#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "convert/SheetSchedule.h"
#include "support/ConvertFixture.h"
#include "support/SheetFixture.h"

namespace {

using convert::DemHead;
using convert::Mesh;

DemHead dem10(const std::string& code) {
    return {*convert::parseMesh(code), 1125, 750};
}

std::string codes(const std::vector<Mesh>& sheets) {
    std::string text;
    for (const Mesh& sheet : sheets) {
        text += (text.empty() ? "" : " ") + sheet.code();
    }
    return text;
}

// What the schedule gives after each document in turn: "ready / released" for each, the sheets
// made in the order given.
std::vector<std::string> walk(const std::vector<std::optional<DemHead>>& heads,
                              const std::vector<DemHead>& read, bool samplesBeyondEdges) {
    convert::SheetSchedule schedule(heads, samplesBeyondEdges);
    std::vector<std::string> steps;
    for (std::size_t index = 0; index < read.size(); ++index) {
        std::vector<Mesh> ready = schedule.readyAfter(index, read[index]);
        std::vector<Mesh> released;
        for (const Mesh& sheet : ready) {
            for (const Mesh& done : schedule.doneWith(sheet)) {
                released.push_back(done);
            }
        }
        steps.push_back(codes(ready) + " / " + codes(released));
    }
    return steps;
}

}  // namespace

TEST(SheetSchedule, SheetsAreMadeOnceNoLaterFileReachesThemAndTheirTilesDropped) {
    const DemHead west = dem10("533945");
    const DemHead east = dem10("533946");
    const DemHead north = dem10("533955");
    const DemHead coarse{*convert::parseMesh("533946"), 4, 3};  // cells of 112.5" x 100"
    struct Case {
        const char* what;
        std::vector<DemHead> files;
        bool samplesBeyondEdges;
        std::vector<std::string> steps;
    };
    const Case cases[] = {
        {"fine grids keep to their sheet",
         {west, east, west},
         false,
         {" / ", "533946 / 533946", "533945 / 533945"}},
        {"10 m sheets wait for their neighbours",
         {west, east, north},
         true,
         {" / ", " / ", "533945 533946 533955 / 533945 533946 533955"}},
        {"coarse cells reach the neighbouring sheet",
         {coarse, west, north},
         false,
         {"533946 / ", "533945 / 533945", "533955 / 533946 533955"}},
    };
    for (const Case& c : cases) {
        std::vector<std::optional<DemHead>> heads(c.files.begin(), c.files.end());
        EXPECT_EQ(walk(heads, c.files, c.samplesBeyondEdges), c.steps) << c.what;
    }
    // A file whose head says nothing holds back every sheet until it has been read.
    EXPECT_EQ(
        walk({east, std::nullopt, west}, {east, north, west}, false),
        (std::vector<std::string>{" / ", "533946 533955 / 533946 533955", "533945 / 533945"}));
}

// Through the real program: the sheet read first takes its window's northern cells from the
// neighbour read after it. Both have DEM10 grids, whose cells reach no neighbour of a 50 m sheet;
// only the south end of the neighbour has data, 200 m, and the north end of the sheet, 100 m.
TEST(SheetSchedule, ATenMetreSheetWaitsForTheNeighbourItReachesInto) {
    const auto folder = fixture::freshFolder("neighbours");
    for (auto [name, code, startPoint, metres] :
         {std::tuple{"a.xml", "533945", "0 0", 100.0}, {"b.xml", "533955", "0 748", 200.0}}) {
        fixture::DemBuilder dem;
        dem.mesh = code;
        dem.columns = 1125;
        dem.rows = 750;
        dem.startPoint = startPoint;
        dem.tuples = fixture::surfaceTuples(std::vector<double>(2 * 1125, metres));
        fixture::writeBytes(folder / "in" / name, dem.bytes());
    }
    fixture::ConverterRun run =
        fixture::runConverter({(folder / "in").string(), "--out", (folder / "out").string(),
                               "--ten-metre", "--at", "0,0"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    auto records = sheet::readSheetRecords(folder / "out" / "5339" / "533945_0_0.mem");
    EXPECT_EQ(fixture::fieldOf(records, 50, 1), "02000");  // 0.45" north of the sheet's edge
    EXPECT_EQ(fixture::fieldOf(records, 50, 5), "01000");  // 0.75" south of it
}
