/*
 * Runs the same viewer code under its two parameter records, tolmarParams and tolmar2Params, and
 * checks what differs between them. The layouts are checked straight from the records; the rest
 * goes through a ViewerHarness, whose scripted window logs changes, messages and progress values
 * as the form works. Those logs keep growing for the life of a harness, so a test interested in
 * one later action notes their size first and looks only at what was added. The tests read real
 * sample sheets from the samples folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "support/ViewerHarness.h"

using fixture::ViewerHarness;

namespace {

// Held as a std::string so that the sheet paths below, which begin with a slash, can be joined to
// it with +.
const std::string kSamples = TOLMAR_SAMPLES;

// The name must belong to a control of the form, because the search result is dereferenced without
// a test for the end. The reference points into the form, so the layout has to outlive it.
const ui::ControlSpec& controlOf(const ui::FormLayout& form, const std::string& name) {
    return *std::find_if(form.controls.begin(), form.controls.end(),
                         [&](const ui::ControlSpec& c) { return c.name == name; });
}

// Whether `expected` occurs in `changes` in this order, other changes in between allowed.
bool happenedInOrder(const std::vector<std::string>& changes,
                     const std::vector<std::string>& expected) {
    // The search resumes after the last match, so an entry expected twice needs two separate
    // changes. Expecting A, B against A, C, B succeeds; against B, A it fails, because nothing
    // follows A. An empty expectation is met by any log.
    auto next = changes.begin();
    for (const std::string& change : expected) {
        next = std::find(next, changes.end(), change);
        if (next == changes.end()) {
            return false;
        }
        ++next;
    }
    return true;
}

}  // namespace

TEST(ViewerPrograms, TheTwoParameterRecordsAndWhatTheyChange) {
    struct Case {
        const viewer::ViewerParams& params;
        const char* sheet;
        std::string caption;
        std::string scaleLabel;
        std::string loadingText;
        std::string question;
        bool geoReadout;
        bool directionButtons;
        std::vector<std::string> loadOrder;  // progress bar against the status line
        float metresPerPixel;
        int cellSpacingMetres;
        int sectionBaselineY;
        std::array<int, 9> sizes;  // main w h, Text1 w, bar left w, section w h, its picture w h
    };
    // The load orders differ in their first two entries: tolmar announces the loaded sheet before
    // its bar appears, tolmar2 after. Both records give a cell two pixels, 50 m at 25 m per pixel
    // and 10 m at 5 m per pixel, so the two maps have the same size although their scales differ.
    const Case cases[] = {
        {viewer::tolmarParams,
         "/5238/523877.mem",
         "tolmar(国土地理院数値地図用)",
         "0         1         2Km",
         "御殿場を読み込み中です",
         "御殿場を開いてよろしいか？",
         true,
         true,
         {"Text1=御殿場を読み込みました", "ProgressBar1 shown", "ProgressBar1 hidden"},
         25.0f,
         50,
         250,
         {490, 547, 169, 64, 353, 503, 296, 489, 257}},
        {viewer::tolmar2Params,
         "/enlarged/523877_crater.mem",
         "tolmar2(５倍拡大図用)",
         "0        200     400m",
         "御殿場の一部を読み込み中です",
         "御殿場の一部を開いてよろしいか？",
         false,
         false,
         {"ProgressBar1 shown", "Text1=御殿場を読み込みました", "ProgressBar1 hidden"},
         5.0f,
         10,
         400,
         {490, 540, 185, 48, 369, 502, 449, 489, 409}},
    };
    // The layouts need no viewer, so sizes and caption are compared before one is built. Each
    // record then gets a fresh harness, which keeps the first program's log out of the second's
    // checks.
    for (const Case& c : cases) {
        const ui::FormLayout main = viewer::mainWindowLayout(c.params);
        const ui::FormLayout section = viewer::sectionWindowLayout(c.params);
        const std::array<int, 9> sizes = {main.outerWidth,
                                          main.outerHeight,
                                          controlOf(main, "Text1").width,
                                          controlOf(main, "ProgressBar1").left,
                                          controlOf(main, "ProgressBar1").width,
                                          section.outerWidth,
                                          section.outerHeight,
                                          controlOf(section, "Picture1").width,
                                          controlOf(section, "Picture1").height};
        EXPECT_EQ(main.caption, c.caption);
        EXPECT_EQ(sizes, c.sizes) << c.caption;
        EXPECT_EQ(c.params.cellSpacingMetres, c.cellSpacingMetres) << c.caption;
        EXPECT_EQ(c.params.sectionBaselineY, c.sectionBaselineY) << c.caption;

        ViewerHarness viewer(c.params);
        EXPECT_EQ(viewer.window.text("Text13"), c.scaleLabel) << c.caption;
        EXPECT_FLOAT_EQ(viewer.form.state().metresPerPixel, c.metresPerPixel) << c.caption;
        viewer.open(kSamples + c.sheet);

        EXPECT_EQ(viewer.window.messages.at(0).text, c.question) << c.caption;
        // The loading text has been replaced by the time open returns, so only the log of changes
        // can show that it was there. The final text is checked separately below.
        EXPECT_TRUE(happenedInOrder(viewer.window.changes, {"Text1=" + c.loadingText}))
            << c.caption;
        EXPECT_TRUE(happenedInOrder(viewer.window.changes, c.loadOrder)) << c.caption;
        EXPECT_EQ(viewer.window.text("Text1"), "御殿場") << c.caption;
        EXPECT_TRUE(viewer.window.enabled("drow")) << c.caption;
        for (const char* box : {"Text8", "Text9"}) {
            EXPECT_EQ(viewer.window.visible(box), c.geoReadout) << c.caption << " " << box;
        }
        for (const char* button : {"Command2", "Command3", "Command4", "Command5"}) {
            EXPECT_EQ(viewer.window.visible(button), c.directionButtons)
                << c.caption << " " << button;
        }
    }
}

TEST(EnlargedSheetViewer, ReadsOutPixelsAndHeightsAndDrawsFromTheDialogWithoutTheBar) {
    ViewerHarness viewer(viewer::tolmar2Params);
    const std::string sheet = kSamples + "/enlarged/523877_crater.mem";
    viewer.open(sheet);
    EXPECT_EQ(viewer.window.text("Text3"), "最大1414m");

    viewer.form.picture1MouseMove(0, 0.0f, 0.0f);
    EXPECT_EQ(viewer.window.text("Text5"), "X=0");
    EXPECT_EQ(viewer.window.text("Text6"), "Y=0");
    EXPECT_EQ(viewer.window.text("Text7"), "1021m");
    EXPECT_FALSE(viewer.window.visible("Text8"));
    EXPECT_FALSE(viewer.window.visible("Text9"));

    // Redrawn from the dialog, the tint map advances the hidden bar but never shows it.
    std::size_t changesBefore = viewer.window.changes.size();
    // The command only opens the interval dialog; its OK button does the drawing.
    viewer.form.drowClick();
    viewer.form.form3OkClick();
    // Cut from the size noted before the redraw, since the load did show the bar and its entry is
    // still at the front of the log.
    std::vector<std::string> changes(viewer.window.changes.begin() + changesBefore,
                                     viewer.window.changes.end());
    EXPECT_FALSE(happenedInOrder(changes, {"ProgressBar1 shown"}));
    // 200 values from the drawing at the load and 200 more from this redraw, so the bar was
    // advanced although it stayed hidden.
    EXPECT_EQ(viewer.window.progressValues.size(), 400u);

    // A second load shows the bar as the last drawing left it, then runs it from 1 to 200.
    std::size_t valuesBefore = viewer.window.progressValues.size();
    viewer.open(sheet);
    std::vector<int> values(viewer.window.progressValues.begin() + valuesBefore,
                            viewer.window.progressValues.end());
    std::vector<int> oneTo200(200);
    std::iota(oneTo200.begin(), oneTo200.end(), 1);
    // The whole sequence is compared, so a reset to 0 before the run, a skipped step or a repeated
    // one would each fail here.
    EXPECT_EQ(values, oneTo200);
    EXPECT_FALSE(viewer.window.visible("ProgressBar1"));
    EXPECT_FALSE(viewer.window.visible("Command2"));
}

// The crater lies above the first view's white threshold; the slope sample is there so that a
// first look at an enlarged sheet shows terrain.
TEST(EnlargedSheetViewer, TheSlopeSamplesFirstViewShowsTerrainWhereTheCratersIsWhite) {
    const std::pair<const char*, bool> samples[] = {{"/enlarged/523877_crater.mem", false},
                                                    {"/enlarged/523877_slope.mem", true}};
    for (auto [file, showsTerrain] : samples) {
        ViewerHarness viewer(viewer::tolmar2Params);
        viewer.open(kSamples + file);
        // Counts only the 400 by 400 pixels of the map itself, 200 cells of two pixels each way.
        // White is the tint for every step from 383 up.
        int white = 0;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                white += viewer.form.map().pixel(x, y) == 0xFFFFFFu;
            }
        }
        // For the crater all 160000 pixels must be white; a single tinted one makes the comparison
        // true and the case fail. The slope needs at least one pixel that is not white, and the
        // check below needs at least one that is.
        EXPECT_EQ(white < 400 * 400, showsTerrain) << file << ": " << white << " white pixels";
        if (showsTerrain) {
            EXPECT_GT(white, 0) << file;  // and the higher part above the threshold
        }
    }
}
