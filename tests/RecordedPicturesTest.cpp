// Checksums of every picture the drawings make of the sample sheets, at every interval their
// dialogs offer, and of the sheets the enlarger writes for a set of windows. The drawings follow
// fixed numeric rules; these were recorded from code that followed them in the plainest way, so
// that no faster way of drawing can change a pixel or a byte unnoticed.
//
// A deliberate change of a drawing is recorded anew in one command, which writes the checksums
// found into RecordedViewerPictures.inc and RecordedEnlargerOutputs.inc instead of checking them:
//
//   TOLMAR_RECORD_PICTURES=1 build/tests/tolmar_tests --gtest_filter='RecordedPictures.*'
//
// Then the diff of the two files shows which pictures changed; review it before committing it.
// The files' lines say what is recorded: a new sheet or drawing gets its line, with any
// checksums, before it is recorded.

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/EnlargerHarness.h"
#include "support/PlanDrawing.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

namespace {

const std::filesystem::path kSamples = TOLMAR_SAMPLES;
const std::filesystem::path kRecordings = TOLMAR_TESTS_SOURCE;

// Set to anything but "" or "0": record rather than check.
bool recording() {
    const char* asked = std::getenv("TOLMAR_RECORD_PICTURES");
    return asked && *asked && std::string(asked) != "0";
}

std::string hex(std::uint32_t crc) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(crc));
    return text;
}

void record(const std::string& fileName, const std::string& lines) {
    const std::filesystem::path file = kRecordings / fileName;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << lines;
    out.close();
    ASSERT_TRUE(out) << "could not write " << file;
    std::printf("recorded %s\n", file.c_str());
}
constexpr const char* kEveryMetre = "every-metre.mem";

// A sample sheet, or a made-up one with every elevation from 0 to 9999 m, tenths of every digit
// (the enlarger rounds them) and scattered cells without data.
std::filesystem::path sheetPath(const std::string& name) {
    if (name != kEveryMetre) {
        return kSamples / name;
    }
    static const std::filesystem::path everyMetre = [] {
        fixture::SheetBuilder builder;
        builder.field = [](int column, int row) {
            int n = (row - 1) * 200 + (column - 1);
            return n % 997 == 0 ? std::string("-9999") : fixture::tenths(n % 10000 * 10 + n % 10);
        };
        return builder.writeTo(fixture::freshFolder("every-metre") / "523877.mem");
    }();
    return everyMetre;
}

std::uint32_t crcOf(std::uint32_t crc, const void* bytes, std::size_t size) {
    return static_cast<std::uint32_t>(
        crc32(crc, static_cast<const Bytef*>(bytes), static_cast<uInt>(size)));
}

std::uint32_t crcOf(std::uint32_t crc, const ui::Canvas& picture) {
    return crcOf(crc, picture.data(),
                 sizeof(std::uint32_t) * static_cast<std::size_t>(picture.width()) *
                     static_cast<std::size_t>(picture.height()));
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

enum class Drawing { tint, contour, model };
const char* const kDrawingNames[] = {"Drawing::tint", "Drawing::contour", "Drawing::model"};

struct DrawingOffer {
    Drawing drawing;
    const char* name;
    void (viewer::Form1::*command)();
    std::array<int, 10> intervals;
};

constexpr std::array<int, 10> kPlanIntervals = {10, 20, 40, 60, 80, 100, 150, 200, 300, 400};
const DrawingOffer kOffers[] = {
    {Drawing::tint, "tint map", &viewer::Form1::drowClick, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {Drawing::contour, "contour map", &viewer::Form1::contourClick, kPlanIntervals},
    {Drawing::model, "model sheets", &viewer::Form1::modelClick, kPlanIntervals},
};

struct ViewerPictures {
    const char* sheet;
    Drawing drawing;
    std::array<std::uint32_t, 10> crcs;  // one per interval, in the dialog's order
};

// tolmar on the nine sample sheets and the made-up one, tolmar2 on the enlarged sample.
const ViewerPictures kViewerPictures[] = {
#include "RecordedViewerPictures.inc"
};

struct EnlargerOutputs {
    const char* sheet;
    std::uint32_t overviews;  // the overview at every interval from 1 to 50, in turn
    std::uint32_t previews;   // the preview of each window, in turn
    std::uint32_t sheets;     // the bytes of the sheet written for each window, in turn
};

const EnlargerOutputs kEnlargerOutputs[] = {
#include "RecordedEnlargerOutputs.inc"
};

// Corners at the sheet's edges, at half pixels, at odd fractions and beyond the sheet.
constexpr std::pair<float, float> kWindows[] = {
    {0, 0}, {80.5f, 60}, {159, 159}, {33.4f, 121.6f}, {54, 104}, {200, -3},
};

TEST(RecordedPictures, EveryViewerDrawingAtEveryOfferedIntervalIsTheRecordedOne) {
    std::string recordedLines;
    for (const ViewerPictures& recorded : kViewerPictures) {
        const std::string sheet = recorded.sheet;
        fixture::ViewerHarness viewer(sheet.starts_with("enlarged/") ? viewer::tolmar2Params
                                                                     : viewer::tolmarParams);
        viewer.open(sheetPath(sheet));
        const DrawingOffer& offer = kOffers[static_cast<int>(recorded.drawing)];
        std::string crcs;
        for (std::size_t k = 0; k < offer.intervals.size(); ++k) {
            fixture::drawAtInterval(viewer, offer.command, offer.intervals[k]);
            const std::uint32_t crc = crcOf(0, viewer.form.map());
            crcs += (k == 0 ? "" : ", ") + hex(crc);
            if (!recording()) {
                EXPECT_EQ(crc, recorded.crcs[k])
                    << sheet << ", " << offer.name << " at " << offer.intervals[k] << " m";
            }
        }
        recordedLines += "{\"" + sheet + "\", " +
                         kDrawingNames[static_cast<int>(recorded.drawing)] + ", {" + crcs + "}},\n";
    }
    if (recording()) {
        record("RecordedViewerPictures.inc", recordedLines);
    }
}

TEST(RecordedPictures, EnlargerOverviewsPreviewsAndWrittenSheetsAreTheRecordedOnes) {
    const std::filesystem::path folder = fixture::freshFolder("recorded-enlarger");
    std::string recordedLines;
    for (const EnlargerOutputs& recorded : kEnlargerOutputs) {
        fixture::EnlargerHarness nobex;
        nobex.open(sheetPath(recorded.sheet));
        std::uint32_t previews = 0;
        std::uint32_t sheets = 0;
        for (auto [x, y] : kWindows) {
            const std::filesystem::path written = folder / "enlarged.mem";
            // A refused sheet leaves no file, and so adds nothing.
            std::filesystem::remove(written);
            nobex.enlargeAt(x, y, written);
            previews = crcOf(previews, nobex.form.preview());
            const std::string bytes = contents(written);
            sheets = crcOf(sheets, bytes.data(), bytes.size());
        }
        std::uint32_t overviews = 0;
        for (int interval = 1; interval <= 50; ++interval) {
            nobex.window.inputAnswers.push_back(std::to_string(interval));
            nobex.form.drowClick();
            overviews = crcOf(overviews, nobex.form.overview());
        }
        recordedLines += "{\"" + std::string(recorded.sheet) + "\", " + hex(overviews) + ", " +
                         hex(previews) + ", " + hex(sheets) + "},\n";
        if (!recording()) {
            EXPECT_EQ(overviews, recorded.overviews) << recorded.sheet;
            EXPECT_EQ(previews, recorded.previews) << recorded.sheet;
            EXPECT_EQ(sheets, recorded.sheets) << recorded.sheet;
        }
    }
    if (recording()) {
        record("RecordedEnlargerOutputs.inc", recordedLines);
    }
}

}  // namespace
