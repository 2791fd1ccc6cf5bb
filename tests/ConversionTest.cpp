// The conversion as an operation: what it tells its report, and when.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "convert/Conversion.h"
#include "convert/ConvertError.h"
#include "convert/SheetInMemory.h"
#include "support/DemFixture.h"
#include "support/SheetFixture.h"

namespace {

namespace fs = std::filesystem;

// Keeps what the conversion tells it, in the order told, for the tests to compare with the files
// on disk. The plan is stored before the refusal is thrown, so a test can still look at what was
// refused.
struct HeldReport : convert::ConversionReport {
    std::vector<fs::path> planned;
    std::vector<convert::SheetOutcome> done;
    bool refusePlan = false;

    void sheetsPlanned(const std::vector<fs::path>& targets) override {
        planned = targets;
        if (refusePlan) {
            throw std::runtime_error("refused");
        }
    }
    void sheetDone(const convert::SheetOutcome& outcome) override { done.push_back(outcome); }
};

// A flat surface, every tuple at the same height, so the files differ only by mesh and height.
fixture::DemBuilder demOf(const std::string& mesh, double metres) {
    fixture::DemBuilder dem;
    dem.mesh = mesh;
    dem.tuples = fixture::surfaceTuples(4, 3, [=](int, int) { return metres; });
    return dem;
}

// A sheet of one DEM10B file, its neighbour of a single DEM5A part, and, read last, a sheet
// apart from them whose file breaks after its head.
fs::path downloads(const fs::path& folder, bool withBroken = true) {
    fixture::writeBytes(folder / "a-FG-GML-5339-45-DEM10B.xml", demOf("533945", 10).bytes());
    // An eight-digit mesh is one part of the sheet named by its first six digits, here part 11 of
    // 533946. A sheet has 10 x 10 such parts, so 99 are reported missing.
    fixture::writeBytes(folder / "b-FG-GML-5339-46-11-DEM5A.xml", demOf("53394611", 20).bytes());
    if (withBroken) {
        fixture::DemBuilder broken = demOf("533960", 30);
        // Not a number, but the head stays readable: the sheet still gets into the plan and fails
        // only when its heights are read.
        broken.tuples[2] = "地表面,1.2.3";
        fixture::writeBytes(folder / "c-FG-GML-5339-60-DEM10B.xml", broken.bytes());
    }
    return folder;
}

}  // namespace

// The plan names all three sheets before the failure, while only the two finished ones are told as
// done. An input that cannot be read ends the conversion with an exception, unlike a sheet that
// cannot be made, which is told in its outcome. The window corner {50, 100} shows in the file
// names with its numbers swapped, as _100_50.
TEST(Conversion, EachSheetIsPlannedThenToldAsItIsWrittenUntilAnInputFails) {
    const fs::path folder = fixture::freshFolder("conversion");
    convert::ConversionRequest request;
    request.inputs = {downloads(folder / "in")};
    request.outDir = folder / "out";
    request.window = enlargement::WindowCorner{50, 100};
    HeldReport report;
    EXPECT_THROW(convert::convertDownloads(request, report), convert::ConvertError);

    const fs::path sheets = folder / "out" / "5339";
    EXPECT_EQ(report.planned,
              (std::vector<fs::path>{sheets / "533945_100_50.mem", sheets / "533946_100_50.mem",
                                     sheets / "533960_100_50.mem"}));
    ASSERT_EQ(report.done.size(), 2u);
    for (const convert::SheetOutcome& sheet : report.done) {
        // The message is streamed only when the expectation fails, so the empty optional is not
        // dereferenced on success.
        EXPECT_FALSE(sheet.failure) << *sheet.failure;
        EXPECT_TRUE(fs::is_regular_file(sheet.written)) << sheet.written;
        EXPECT_EQ(sheet.datum, "JGD2011");
    }
    EXPECT_EQ(report.done[0].written, report.planned[0]);
    EXPECT_TRUE(report.done[0].missingParts.empty());
    EXPECT_EQ(report.done[1].sheet.code(), "533946");
    EXPECT_EQ(report.done[1].missingParts.size(), 99u);
    EXPECT_FALSE(fs::exists(report.planned[2]));
}

// The report's exception reaches the caller, and not even the output folder exists afterwards, so
// the folder must not be created before sheetsPlanned has returned.
TEST(Conversion, APlanTheReportRefusesWritesNothing) {
    const fs::path folder = fixture::freshFolder("conversion");
    convert::ConversionRequest request;
    request.inputs = {downloads(folder / "in")};
    request.outDir = folder / "out";
    HeldReport report;
    report.refusePlan = true;
    EXPECT_THROW(convert::convertDownloads(request, report), std::runtime_error);
    EXPECT_EQ(report.planned.size(), 3u);
    EXPECT_TRUE(report.done.empty());
    EXPECT_FALSE(fs::exists(folder / "out"));
}

TEST(Conversion, ASheetThatCannotBeMadeIsToldAndTheConversionGoesOn) {
    const fs::path folder = fixture::freshFolder("conversion");
    convert::ConversionRequest request;
    request.inputs = {downloads(folder / "in", false)};
    request.outDir = folder / "out";
    request.name = "a,b";  // no header can hold it
    HeldReport report;
    // Called without an expected exception: both sheets fail, each outcome carries the reason and
    // an empty path, and the second is still tried after the first.
    convert::convertDownloads(request, report);
    ASSERT_EQ(report.done.size(), 2u);
    for (const convert::SheetOutcome& sheet : report.done) {
        ASSERT_TRUE(sheet.failure);
        EXPECT_NE(sheet.failure->find("Commas"), std::string::npos) << *sheet.failure;
        EXPECT_TRUE(sheet.written.empty());
    }
    EXPECT_FALSE(fs::exists(report.planned[0]));
}

// A window opens a download without a folder of sheets: the sheet chosen is the one the
// conversion writes, byte for byte, and nothing is written; declining makes nothing, and a
// failure of the chosen sheet is the conversion's.
TEST(Conversion, InMemoryTheChosenSheetIsTheOneWrittenAndNothingIsWritten) {
    const fs::path folder = fixture::freshFolder("in-memory");
    const fs::path inputs = downloads(folder / "in", false);
    convert::ConversionRequest request;
    request.inputs = {inputs};
    request.outDir = folder / "out";
    HeldReport written;
    // The ordinary conversion comes first and supplies the reference bytes, datum and missing
    // parts for the in-memory sheets below.
    convert::convertDownloads(request, written);

    std::vector<std::string> offered;
    for (std::size_t chosen : {0u, 1u}) {
        // The callback appends, so without this the second round would hold four codes instead of
        // two.
        offered.clear();
        const std::optional<convert::SheetOutcome> made =
            convert::convertSheetInMemory({inputs}, [&](const std::vector<convert::Mesh>& sheets) {
                for (const convert::Mesh& sheet : sheets) {
                    offered.push_back(sheet.code());
                }
                return std::optional<std::size_t>(chosen);
            });
        ASSERT_TRUE(made);
        EXPECT_EQ(offered, (std::vector<std::string>{"533945", "533946"}));
        EXPECT_EQ(made->sheet, written.done[chosen].sheet);
        EXPECT_EQ(made->bytes, fixture::bytesOf(written.done[chosen].written));
        EXPECT_EQ(made->datum, "JGD2011");
        EXPECT_EQ(made->missingParts, written.done[chosen].missingParts);
        EXPECT_TRUE(made->written.empty());
    }
    // An empty choice from the callback gives an empty result, not an exception.
    EXPECT_FALSE(convert::convertSheetInMemory(
        {inputs}, [](const std::vector<convert::Mesh>&) { return std::optional<std::size_t>(); }));
    // Counted before high.xml is added to the same folder, which would make seven files. The
    // expected six are two inputs plus two files for each of the two sheets, all from the ordinary
    // conversion, so the in-memory calls added none.
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        files += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(files, 2u + 2u * 2u);  // the inputs, and the written sheets with their datums

    fixture::DemBuilder high = demOf("533945", 20000);
    fixture::writeBytes(folder / "high.xml", high.bytes());
    // With no report to tell a failure to, the in-memory call has to throw it.
    EXPECT_THROW(convert::convertSheetInMemory({folder / "high.xml"},
                                               [](const std::vector<convert::Mesh>&) {
                                                   return std::optional<std::size_t>(0);
                                               }),
                 convert::ConvertError);
}
