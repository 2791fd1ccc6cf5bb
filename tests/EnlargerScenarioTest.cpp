/*
 * Runs the enlarger form from start to saved sheet as a user would: open a sheet, redraw it at
 * another interval, drag or release the window on the overview, and save the enlargement. The
 * harness supplies queued answers to dialogs, messages and input prompts, and records what was
 * shown, so each test can compare the form's state, its two pictures, its texts and the files
 * written. An enlargement needs a loaded sheet and a click on Command1 before the mouse counts;
 * its release fills the preview and then offers the save dialog. Most expected numbers follow from
 * two sheets, one linear and one flat.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "sheet/ViewerSheet.h"
#include "support/ChildProcess.h"
#include "support/EnlargerHarness.h"
#include "support/SheetFixture.h"

using fixture::EnlargerHarness;

namespace {

const char* const kNotLoaded = "数値地図がまだ読み込まれていません";

// Elevation 10 * row + column - 10 m: a window with its corner at (10, 10) holds
// B(r, c) = 100 + 10r + c.
fixture::SheetBuilder linearSheet() {
    fixture::SheetBuilder builder;
    // The field function gets the column first, while the grids are read by row first. The inner
    // value is in metres and the outer factor 10 makes tenths of it: row 200, column 1 is 2000 + 1
    // - 10 = 1991 m, passed as 19910.
    builder.field = [](int column, int row) {
        return fixture::tenths((10 * row + column - 10) * 10);
    };
    return builder;
}

// 100 m everywhere, but for the given field at (row, column).
fixture::SheetBuilder flatSheet(int row = 0, int column = 0, const char* field = "") {
    fixture::SheetBuilder builder;
    // Captured by value because the builder calls this after flatSheet has returned; the text
    // behind the field pointer must live as long, as string literals do. Cells count from 1, so
    // the default row and column 0 match none and the sheet stays flat.
    builder.field = [=](int c, int r) {
        return r == row && c == column ? std::string(field) : fixture::tenths(1000);
    };
    return builder;
}

// A file that cannot be opened reads as an empty string, so comparing two files proves little
// without a look at the size as well.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(EnlargerStart, ControlsShowTheirLayoutTextsAndPicturesTheFaceColour) {
    EnlargerHarness nobex;
    EXPECT_EQ(nobex.window.text("Text1"), "Location");
    EXPECT_EQ(nobex.window.text("Text2"), "maxhight");
    EXPECT_EQ(nobex.window.text("Text5"), "Text5");
    EXPECT_EQ(nobex.window.text("Command1"), "nobex");
    EXPECT_EQ(nobex.window.text("drow"), "描画");
    EXPECT_EQ(nobex.form.overview().width(), 238);
    EXPECT_EQ(nobex.form.preview().height(), 241);
    EXPECT_EQ(nobex.form.overview().pixel(100, 100), ui::kFaceColour);
    // No interval is set until a sheet is opened, which sets it to 3 m.
    EXPECT_EQ(nobex.form.state().intervalValue, 0);
    EXPECT_EQ(nobex.form.state().selectionArmed, 0);
}

TEST(EnlargerLoad, OkDecodesShowsTheExtremesAndDrawsTheOverviewAtThree) {
    EnlargerHarness nobex;
    auto path = linearSheet().writeTo(fixture::freshFolder("s") / "523877.mem");
    nobex.open(path);

    ASSERT_EQ(nobex.window.messages.size(), 1u);
    const auto& question = nobex.window.messages[0];
    EXPECT_EQ(question.text, "御殿場を開いてよろしいか？");
    EXPECT_EQ(question.title, "確認");
    EXPECT_TRUE(question.questionIcon);
    EXPECT_EQ(question.buttons, ui::MessageButtons::okCancel);
    const auto& dialog = nobex.window.openDialogsShown.at(0);
    EXPECT_TRUE(dialog.CancelError);
    EXPECT_EQ(dialog.Flags, 4096);
    EXPECT_EQ(dialog.Filter, "数値地図ファイル(*.mem)|*.mem");

    const enlarger::EnlargerState& s = nobex.form.state();
    // An open that succeeds empties the path again; a failed one keeps it, as
    // AFailedOpenSaysWhyAndChangesNothing expects.
    EXPECT_EQ(s.PathName, "");
    EXPECT_EQ(s.placeName, "御殿場");
    EXPECT_EQ(s.intervalValue, 3);
    EXPECT_EQ(s.sourceGrid.at(200, 1), 1991);
    EXPECT_EQ(nobex.window.text("Text1"), "御殿場");
    // The extremes of the linear sheet lie in opposite corners: 2000 + 200 - 10 = 2190 m at row
    // and column 200, and 10 + 1 - 10 = 1 m at row and column 1.
    EXPECT_EQ(nobex.window.text("Text3"), "最大2190m");
    EXPECT_EQ(nobex.window.text("Text4"), "最小1m");
    // White begins at step 383 of the tint ramp, so at 3 m a step the limit is 383 × 3 = 1149 m.
    EXPECT_EQ(nobex.window.text("Text2"), " 1149ｍ以上は白色表示");
    // Cell (row 1, column 1) is pixel (1, 1); pixel row and column 0 are never drawn.
    EXPECT_EQ(nobex.form.overview().pixel(1, 1), ui::rgb(255, 255, 128));
    EXPECT_EQ(nobex.form.overview().pixel(0, 0), ui::kFaceColour);
    EXPECT_EQ(nobex.form.overview().pixel(201, 1), ui::kFaceColour);
    EXPECT_EQ(nobex.form.overview().pixel(200, 200), ui::kWhite);
}

TEST(EnlargerLoad, TheRampGoesBlueByTheStepNotTheElevation) {
    struct Case {
        const char* field;
        ui::Rgb colour;
    };
    // Fields are in tenths of a metre, and the step is the elevation divided by the 3 m interval,
    // rounded. So -0020 is -2 m, step -0.67, which rounds to -1 and is blue, while 11470 is 1147
    // m, step 382.33, which rounds to 382, the last one before white.
    const Case cases[] = {
        {"-9999", ui::rgb(0, 0, 255)}, {"-0010", ui::rgb(255, 255, 128)},  // step -0.33 is 0
        {"-0020", ui::rgb(0, 0, 255)}, {"00000", ui::rgb(255, 255, 128)},
        {"11490", ui::kWhite},         {"11480", ui::kWhite},  // 382.67 rounds to 383
        {"11470", ui::rgb(0, 1, 0)},
    };
    for (const Case& c : cases) {
        EnlargerHarness nobex;
        nobex.open(flatSheet(30, 40, c.field).writeTo(fixture::freshFolder("s") / "a.mem"));
        // Pixels are addressed by column, then row, the reverse of flatSheet's arguments.
        EXPECT_EQ(nobex.form.overview().pixel(40, 30), c.colour) << c.field;
    }
}

TEST(EnlargerLoad, AFailedOpenSaysWhyAndChangesNothing) {
    fixture::SheetBuilder truncated = linearSheet();
    truncated.placeName = "途中まで";
    // With the header that makes 200 lines in the file, which is the number the message gives.
    truncated.rowRecords = 199;
    fixture::SheetBuilder beyondSixteenBits = linearSheet();
    beyondSixteenBits.field = [](int column, int row) {
        return row == 50 && column == 7 ? std::string("9e+05") : std::string("00100");
    };
    struct Case {
        const char* name;
        std::string bytes;
        int questions;  // a file whose header cannot be read is refused before the question
        const char* says;
    };
    // The length 6 given with the picture's first bytes keeps the zeros among them; without it the
    // string would end at the first zero.
    const Case cases[] = {
        {"short.mem", truncated.bytes(), 1, "200行しかありません"},
        {"large.mem", beyondSixteenBits.bytes(), 1, "51行目の7番目の値「9e+05」"},
        {"picture.mem", std::string("BM\x00\x00\x36\x00", 6) + std::string(5000, '\xff'), 0,
         "文字でないバイト"},
    };
    for (const Case& c : cases) {
        EnlargerHarness nobex;
        auto folder = fixture::freshFolder("s");
        nobex.open(flatSheet().writeTo(folder / "good.mem"));
        // Copies, not references, because the second open works on the same form and would change
        // what they are compared with.
        const enlarger::EnlargerState before = nobex.form.state();
        const ui::Canvas overviewBefore = nobex.form.overview();
        nobex.window.messages.clear();

        auto path = folder / c.name;
        fixture::writeBytes(path, c.bytes);
        nobex.window.openDialogAnswers.push_back(path.string());
        // With no question expected the queue is left empty, and the count of messages below shows
        // whether one was asked all the same.
        nobex.window.messageAnswers.assign(c.questions, ui::kOk);
        nobex.form.fopenClick();

        ASSERT_EQ(nobex.window.messages.size(), c.questions + 1u) << c.name;
        const auto& message = nobex.window.messages.back();
        EXPECT_NE(message.text.find(path.string()), std::string::npos) << message.text;
        EXPECT_NE(message.text.find(c.says), std::string::npos) << message.text;
        EXPECT_EQ(message.buttons, ui::MessageButtons::ok);
        EXPECT_FALSE(message.title.has_value());
        const enlarger::EnlargerState& after = nobex.form.state();
        // The truncated sheet has a place name of its own, so this also shows that a header read
        // successfully is not taken over when the rows fail.
        EXPECT_EQ(after.placeName, "御殿場") << c.name;
        EXPECT_EQ(after.sheetRecords.records, before.sheetRecords.records) << c.name;
        EXPECT_EQ(after.sourceGrid, before.sourceGrid) << c.name;
        EXPECT_EQ(after.PathName, path.string()) << c.name;  // the path chosen, kept
        EXPECT_EQ(nobex.form.overview(), overviewBefore) << c.name;
        EXPECT_EQ(nobex.window.text("Text1"), "御殿場") << c.name;
        EXPECT_EQ(nobex.window.text("Text3"), "最大100m") << c.name;
    }
}

TEST(EnlargerLoad, ARefusedSheetLeavesEvenThePlaceNameOfTheSheetInUse) {
    EnlargerHarness nobex;
    auto folder = fixture::freshFolder("s");
    nobex.open(flatSheet().writeTo(folder / "a.mem"));
    // The refused sheet differs from the open one in its cells too: (200, 1) would be 1991 m
    // instead of 100 m.
    fixture::SheetBuilder other = linearSheet();
    other.placeName = "須走";
    auto refused = other.writeTo(folder / "b.mem");

    // The first path is refused at the question, which brings the dialog back; the empty answer
    // then cancels it and ends the handler.
    nobex.window.openDialogAnswers = {refused.string(), std::nullopt};
    nobex.window.messageAnswers = {ui::kCancel};
    nobex.form.fopenClick();

    EXPECT_EQ(nobex.window.messages.back().text, "須走を開いてよろしいか？");
    EXPECT_EQ(nobex.window.openDialogsShown.size(), 3u);  // the refusal offers the dialog again
    EXPECT_EQ(nobex.form.state().placeName, "御殿場");
    EXPECT_EQ(nobex.form.state().sourceGrid.at(200, 1), 100);
}

TEST(EnlargerDrawing, IntervalEntries) {
    const char* const tooLarge = "５０ｍより小さな間隔にして下さい。";
    const char* const negative = "間隔には正の数を入力して下さい。";
    struct Case {
        std::vector<std::optional<std::string>> typed;
        int interval;
        std::vector<std::string> messages;
    };
    // 50 is the largest interval accepted, and zero, nothing, a cancelled prompt and text that is
    // no number all become 1 m. An entry that is negative or too large brings a message and a new
    // prompt: -5, 99999999 and 7 take three prompts and two messages and end at 7.
    const Case cases[] = {
        {{"50"}, 50, {}},        {{"51", "4"}, 4, {tooLarge}},
        {{"0"}, 1, {}},          {{""}, 1, {}},
        {{std::nullopt}, 1, {}}, {{"abc"}, 1, {}},
        {{"2.5"}, 2, {}},        {{"-5", "99999999", "7"}, 7, {negative, tooLarge}},
    };
    for (const Case& c : cases) {
        EnlargerHarness nobex;
        nobex.open(flatSheet().writeTo(fixture::freshFolder("s") / "a.mem"));
        nobex.window.messages.clear();
        nobex.window.inputAnswers.assign(c.typed.begin(), c.typed.end());
        nobex.form.drowClick();

        const std::string label = c.typed.front().value_or("(cancelled)");
        EXPECT_EQ(nobex.form.state().intervalValue, c.interval) << label;
        // One prompt for each entry typed: a refused entry asks again and an accepted one ends the
        // asking.
        EXPECT_EQ(nobex.window.inputPrompts.size(), c.typed.size()) << label;
        EXPECT_EQ(nobex.window.inputPrompts.back(), "間隔     [m]") << label;
        ASSERT_EQ(nobex.window.messages.size(), c.messages.size()) << label;
        for (std::size_t k = 0; k < c.messages.size(); ++k) {
            EXPECT_EQ(nobex.window.messages[k].text, c.messages[k]) << label;
        }
        // The white limit follows the new interval: 7 m a step gives 7 × 383 = 2681 m.
        EXPECT_EQ(nobex.window.text("Text2"),
                  " " + std::to_string(c.interval * 383) + "ｍ以上は白色表示")
            << label;
        EXPECT_EQ(nobex.window.text("Text1"), "御殿場") << label;
    }
}

TEST(EnlargerDrawing, RedrawingWipesTheOutlinesAndLeavesCopyPen) {
    EnlargerHarness nobex;
    nobex.open(flatSheet().writeTo(fixture::freshFolder("s") / "a.mem"));
    const ui::Canvas clean = nobex.form.overview();
    nobex.enlargeAt(20, 20, std::nullopt);
    // The release must have left an outline, or the comparison after the redraw would prove
    // nothing.
    ASSERT_NE(nobex.form.overview(), clean);

    // The same 3 m as after the open, so the tints come out alike and only a leftover outline
    // could make the pictures differ.
    nobex.window.inputAnswers = {"3"};
    nobex.form.drowClick();
    EXPECT_EQ(nobex.form.overview(), clean);
    // Left in invert mode, the next drawing would flip the pixels already there instead of setting
    // them.
    EXPECT_EQ(nobex.form.overview().drawMode(), ui::DrawMode::copyPen);
}

TEST(EnlargerDrawing, BeforeAnyLoadOnlyTheMessageShows) {
    EnlargerHarness nobex;
    nobex.form.drowClick();
    ASSERT_EQ(nobex.window.messages.size(), 1u);
    EXPECT_EQ(nobex.window.messages[0].text, kNotLoaded);
    EXPECT_TRUE(nobex.window.inputPrompts.empty());
    EXPECT_EQ(nobex.window.text("Text1"), "Location");
}

TEST(EnlargerSelection, TheOutlineFollowsTheDragAndStaysAfterTheRelease) {
    EnlargerHarness nobex;
    nobex.open(linearSheet().writeTo(fixture::freshFolder("s") / "a.mem"));
    const ui::Canvas clean = nobex.form.overview();
    // Builds the picture wanted from the clean one with a single inverted box whose corners lie 39
    // pixels apart. Inverting twice restores a pixel, so an earlier outline that was not erased
    // exactly shows up as a difference.
    auto withOutlineAt = [&clean](int left, int top) {
        ui::Canvas expected = clean;
        expected.setDrawMode(ui::DrawMode::invert);
        expected.drawBox(left, top, left + 39, top + 39);
        return expected;
    };

    // Before the button, the mouse does nothing.
    nobex.form.picture1MouseDown(1, 30, 30);
    nobex.form.picture1MouseUp(1, 30, 30);
    EXPECT_EQ(nobex.form.overview(), clean);
    EXPECT_TRUE(nobex.window.saveDialogsShown.empty());

    // Arms the selection; the same mouse calls had no effect just above.
    nobex.form.command1Click();
    nobex.form.picture1MouseDown(1, 50, 60);
    EXPECT_EQ(nobex.form.overview(), withOutlineAt(50, 60));
    EXPECT_EQ(nobex.form.state().boxLeft, 50);
    nobex.form.picture1MouseMove(2, 90, 90);  // not the left button alone: ignored
    EXPECT_EQ(nobex.form.overview(), withOutlineAt(50, 60));
    // Half pixels round to even at both corners, so the erase always meets the outline.
    nobex.form.picture1MouseMove(1, 60.5f, 71.5f);
    nobex.form.picture1MouseMove(1, 70.5f, 80.5f);
    // The first move rounds to (60, 72), the second to (70, 80). Were the erase rounded otherwise
    // than the drawing, say to 61, parts of both boxes would remain.
    EXPECT_EQ(nobex.form.overview(), withOutlineAt(70, 80));
    EXPECT_EQ(nobex.form.state().boxTop, 80);

    // The release goes on to offer the save dialog, so its cancel has to be queued first.
    nobex.window.saveDialogAnswers.push_back(std::nullopt);
    nobex.form.picture1MouseUp(2, 70.5f, 80.5f);  // any button releases the window
    EXPECT_EQ(nobex.form.overview(), withOutlineAt(70, 80));
    EXPECT_EQ(nobex.window.saveDialogsShown.size(), 1u);
}

TEST(EnlargerSelection, ALinearWindowIsReproducedAndShownInThePreview) {
    EnlargerHarness nobex;
    nobex.open(linearSheet().writeTo(fixture::freshFolder("s") / "523877.mem"));
    nobex.enlargeAt(10, 10, std::nullopt);

    const enlarger::EnlargerState& s = nobex.form.state();
    // Each source cell becomes five enlarged ones, so cell 1 lies one fifth of the way into the
    // window: 100 + 10 × 0.2 + 0.2 = 102.2.
    EXPECT_EQ(s.enlargedGrid.at(1, 1), 102);  // 102.2
    EXPECT_EQ(s.enlargedGrid.at(4, 4), 109);  // 108.8
    EXPECT_EQ(s.enlargedGrid.at(5, 5), 111);
    EXPECT_EQ(s.enlargedGrid.at(200, 200), 540);
    EXPECT_EQ(s.enlargedGrid.at(200, 1), 500);  // 100 + 10 * 40 + 0.2, rounded
    // Text5 shows the first enlarged cell, (1, 1).
    EXPECT_EQ(nobex.window.text("Text5"), "102");
    // The preview uses the overview's tints: 540 m at 3 m a step is step 180.
    EXPECT_EQ(nobex.form.preview().pixel(200, 200), ui::rgb(75, 165, 38));
    // As in the overview, pixel row and column 0 and all beyond 200 keep the face colour.
    EXPECT_EQ(nobex.form.preview().pixel(0, 0), ui::kFaceColour);
    EXPECT_EQ(nobex.form.preview().pixel(201, 200), ui::kFaceColour);
}

TEST(EnlargerSelection, MissingCellsCountAsMinusTwoMetres) {
    EnlargerHarness nobex;
    // With the window's corner at (10, 10), source cell (11, 11) is one cell in and so falls on
    // enlarged cell (5, 5).
    nobex.open(flatSheet(11, 11, "-9999").writeTo(fixture::freshFolder("s") / "a.mem"));
    nobex.enlargeAt(10, 10, std::nullopt);
    const enlarger::EnlargerState& s = nobex.form.state();
    // Enlarged row 5 lies on source row 11, from the missing cell towards the next one at 100 m.
    EXPECT_EQ(s.enlargedGrid.at(5, 5), -2);
    // The step from -2 m to 100 m is 102 m, a fifth of it 20.4: 18.4, 38.8, 59.2 and 79.6,
    // rounded. Blending with the raw value of the missing field would pull these cells far below
    // the sea.
    const int between[] = {18, 39, 59, 80};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s.enlargedGrid.at(5, 6 + k), between[k]) << k;
    }
    EXPECT_EQ(s.enlargedGrid.at(5, 10), 100);
    EXPECT_EQ(nobex.form.preview().pixel(5, 5), ui::rgb(0, 0, 255));  // step -0.67 is -1
}

TEST(EnlargerSelection, ReleasesAreHeldOnTheSheet) {
    struct Case {
        float x, y;
        int firstCell, cellFiveFive, lastCell;
        const char* proposed;
    };
    // At corner (0, 0) cell (1, 1) takes one fifth of a fifth of the 100 m at source (1, 1), which
    // is 4 m, and cell (5, 5) lies on that source cell. The farthest corner is 159, so that the 40
    // cells that follow end at 199.
    const Case cases[] = {
        // Source row and column 0 hold 0 m: the first enlarged rows and columns fall towards 0.
        {0, 0, 4, 100, 100, "523877_0_0.mem"},
        {-20, -5, 4, 100, 100, "523877_0_0.mem"},
        {230, 300, 100, 100, 100, "523877_159_159.mem"},
    };
    for (const Case& c : cases) {
        EnlargerHarness nobex;
        nobex.open(flatSheet().writeTo(fixture::freshFolder("s") / "523877.mem"));
        nobex.enlargeAt(c.x, c.y, std::nullopt);
        const enlarger::EnlargerState& s = nobex.form.state();
        EXPECT_EQ(s.enlargedGrid.at(1, 1), c.firstCell) << c.x;
        EXPECT_EQ(s.enlargedGrid.at(5, 5), c.cellFiveFive) << c.x;
        EXPECT_EQ(s.enlargedGrid.at(200, 200), c.lastCell) << c.x;
        EXPECT_EQ(nobex.window.saveDialogsShown.at(0).FileName, c.proposed) << c.x;
    }
    // Which source cells the far corner takes: rows and columns 159 to 199.
    EnlargerHarness nobex;
    // The flat sheet gives 100 m wherever the window lies, so only the linear one can show which
    // cells were taken: 1750 m at (160, 160) and 2179 m at (199, 199).
    nobex.open(linearSheet().writeTo(fixture::freshFolder("s") / "523877.mem"));
    nobex.enlargeAt(230, 300, std::nullopt);
    EXPECT_EQ(nobex.form.state().enlargedGrid.at(5, 5), 10 * 160 + 160 - 10);
    EXPECT_EQ(nobex.form.state().enlargedGrid.at(200, 200), 10 * 199 + 199 - 10);
}

TEST(EnlargerSelection, AReleaseBeforeAnyLoadOnlySaysSo) {
    EnlargerHarness nobex;
    const ui::Canvas preview = nobex.form.preview();
    // The selection is armed, so it is the lack of a sheet alone that stops the release.
    nobex.form.command1Click();
    nobex.form.picture1MouseUp(2, 30, 30);
    ASSERT_EQ(nobex.window.messages.size(), 1u);
    EXPECT_EQ(nobex.window.messages[0].text, kNotLoaded);
    EXPECT_TRUE(nobex.window.saveDialogsShown.empty());
    EXPECT_EQ(nobex.window.text("Text5"), "Text5");
    EXPECT_EQ(nobex.form.preview(), preview);
}

TEST(EnlargerOutput, TheSaveDialogProposesANameBesideTheSourceAndWritesASheet) {
    EnlargerHarness nobex;
    auto folder = fixture::freshFolder("s");
    // The missing cell makes sure that the sheet written holds negative cells as well.
    auto source = flatSheet(11, 11, "-9999").writeTo(folder / "523877.mem");
    nobex.open(source);
    auto target = folder / "enlarged.mem";
    nobex.enlargeAt(10, 9, target);

    const ui::CommonDialog& dialog = nobex.window.saveDialogsShown.at(0);
    EXPECT_EQ(dialog.Filter, "数値地図ファイル(*.mem)|*.mem");
    EXPECT_EQ(dialog.Flags, 2054);
    EXPECT_EQ(dialog.InitDir, folder.string());
    // Column first, then row; the two differ here so that a swap would be noticed.
    EXPECT_EQ(dialog.FileName, "523877_10_9.mem");
    EXPECT_EQ(dialog.DefaultExt, "mem");
    EXPECT_EQ(nobex.window.messages.size(), 1u);  // the open's question only

    // The viewers read it back as the enlarged grid, missing cells as -1.
    auto records = sheet::readSheetRecords(target);
    // The enlargement carries the header record of its source unchanged.
    EXPECT_EQ(records[0], sheet::readHeaderRecord(source));
    auto read = sheet::decodeViewerSheet(records, target.string());
    const enlargement::EnlargerGrid& grid = nobex.form.state().enlargedGrid;
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            int expected = grid.at(row, column) < 0 ? -1 : grid.at(row, column);
            // The viewers' grid is addressed by column and row, the enlarger's by row and column.
            ASSERT_EQ(read->elevation.at(column, row), expected) << row << "," << column;
        }
    }
    // Block cell (2, 1) is the missing source cell (11, 11).
    EXPECT_EQ(grid.at(10, 5), -2);
    EXPECT_EQ(read->elevation.at(5, 10), -1);
    std::string bytes = contents(target);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    // One header and 200 rows, the last of them ended like the others.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 201);
}

// Where the user may not write beside the source, as beside the installed samples, the save
// dialog starts in the user's own folder. Run as nobody, for whom a folder's mode counts.
TEST(EnlargerOutput, ASourceInAFolderTheUserCannotWriteGetsItsEnlargementProposedAtHome) {
    const auto home = fixture::freshFolder("home");
    const std::pair<mode_t, bool> cases[] = {{0777, false},
                                             {0555, true}};  // mode, proposed at home
    for (const auto& [mode, atHome] : cases) {
        // A lambda may not capture a structured binding in every compiler this builds with.
        const bool proposedAtHome = atHome;
        const mode_t folderMode = mode;
        const auto folder = fixture::freshFolder("samples");
        const auto source = flatSheet().writeTo(folder / "523877.mem");
        // Only after the sheet is written, since mode 0555 lets no ordinary user add a file to the
        // folder.
        chmod(folder.c_str(), mode);
        // The change of user and of HOME must not reach the tests that follow, so both are made in
        // a child process.
        const fixture::ChildEnd end = fixture::runInChild([&] {
            fixture::becomeNobody();
            setenv("HOME", home.c_str(), 1);
            EnlargerHarness nobex;
            nobex.open(source);
            nobex.enlargeAt(10, 9, std::nullopt);
            const ui::CommonDialog& dialog = nobex.window.saveDialogsShown.at(0);
            EXPECT_EQ(dialog.InitDir, (proposedAtHome ? home : folder).string())
                << std::oct << folderMode;
            EXPECT_EQ(dialog.FileName, "523877_10_9.mem");
            // A failed expectation is recorded in the child's own memory, so the exit status has
            // to carry it to the parent.
            return ::testing::Test::HasFailure() ? 1 : 0;
        });
        // Gives the owner write permission back, so that the folder can be emptied again.
        chmod(folder.c_str(), 0755);
        EXPECT_EQ(end.exitStatus, 0) << std::oct << mode << ": " << end.describe();
    }
}

TEST(EnlargerOutput, TwoEnlargementsAtOnePlaceGiveTheSameFile) {
    EnlargerHarness nobex;
    auto folder = fixture::freshFolder("s");
    nobex.open(linearSheet().writeTo(folder / "523877.mem"));
    // Both coordinates are rounded, to column 33 and row 48. The second release meets the outline
    // and the preview left by the first, which must not affect the file.
    nobex.enlargeAt(33.2f, 47.9f, folder / "first.mem");
    nobex.enlargeAt(33.2f, 47.9f, folder / "second.mem");
    EXPECT_EQ(contents(folder / "first.mem"), contents(folder / "second.mem"));
    // Two empty reads would also be equal; the size shows that full sheets were written, 201
    // records of 1011 bytes.
    EXPECT_EQ(contents(folder / "first.mem").size(), 201u * 1011u);
}

// A name typed without ".mem" is written with it, where tolmar2's open dialog lists it, and an
// existing sheet of that name is replaced only when the user says so. Run with the dialog as the
// Qt one treats typed names.
TEST(EnlargerOutput, ANameTypedWithoutMemGetsItAndAnExistingSheetIsAskedAbout) {
    struct Case {
        const char* name;
        bool existing;
        std::deque<bool> replaceAnswers;
        bool written;
    };
    const Case cases[] = {
        {"new name", false, {}, true},
        {"existing, replaced", true, {true}, true},
        {"existing, kept", true, {false}, false},
    };
    for (const Case& c : cases) {
        EnlargerHarness nobex;
        auto folder = fixture::freshFolder("s");
        nobex.open(linearSheet().writeTo(folder / "523877.mem"));
        const auto sheetFile = folder / "crater.mem";
        if (c.existing) {
            fixture::writeBytes(sheetFile, "the older sheet");
        }
        nobex.window.saveDialogAsTyped = true;
        nobex.window.replaceAnswers = c.replaceAnswers;
        // After No the dialog stays open; the user then cancels it.
        nobex.window.saveDialogAnswers.push_back((folder / "crater").string());
        // Without a target a cancel is queued behind the name typed above, for the dialog that
        // stays open after No.
        nobex.enlargeAt(10, 10, std::nullopt);

        EXPECT_EQ(nobex.window.replaceQuestions, c.existing
                                                     ? std::vector<std::string>{sheetFile.string()}
                                                     : std::vector<std::string>{})
            << c.name;
        // The older text is 15 bytes long, so the size tells whether the file was replaced.
        EXPECT_EQ(contents(sheetFile).size(), c.written ? 201u * 1011u : 15u) << c.name;
        EXPECT_FALSE(std::filesystem::exists(folder / "crater")) << c.name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << c.name;
        EXPECT_EQ(nobex.window.messages.size(), 1u) << c.name;  // the open's question only
    }
}

TEST(EnlargerOutput, CancelWritesNothingAndKeepsThePreview) {
    EnlargerHarness nobex;
    auto folder = fixture::freshFolder("s");
    nobex.open(linearSheet().writeTo(folder / "523877.mem"));
    // A folder apart from the source's, so that the count below covers saved sheets only.
    auto output = fixture::freshFolder("out");
    nobex.window.saveDialogAnswers.push_back((output / "kept.mem").string());
    nobex.form.command1Click();
    nobex.form.picture1MouseUp(1, 10, 10);
    const std::string kept = contents(output / "kept.mem");

    // The cancelled save comes after the preview is drawn, so the picture and Text5 already belong
    // to the new window while the saved file is still the first one.
    nobex.enlargeAt(100, 100, std::nullopt);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(output), {}), 1);
    EXPECT_EQ(contents(output / "kept.mem"), kept);
    // The new window's first cell, 1092.2 m, is step 364 in the preview.
    EXPECT_EQ(nobex.window.text("Text5"), "1092");
    EXPECT_EQ(nobex.form.preview().pixel(1, 1), ui::rgb(0, 19, 0));
    EXPECT_EQ(nobex.window.messages.size(), 1u);
}

TEST(EnlargerOutput, AFailedWriteNamesTheFileAndTheReason) {
    auto folder = fixture::freshFolder("s");
    std::filesystem::create_directories(folder / "a folder.mem");
    // Two different failures: a folder that does not exist, and a name already taken by a folder.
    const std::filesystem::path targets[] = {folder / "missing" / "x.mem", folder / "a folder.mem"};
    for (const auto& target : targets) {
        EnlargerHarness nobex;
        nobex.open(flatSheet().writeTo(folder / "523877.mem"));
        nobex.enlargeAt(10, 10, target);
        ASSERT_EQ(nobex.window.messages.size(), 2u) << target;
        const auto& message = nobex.window.messages[1];
        EXPECT_NE(message.text.find(target.string()), std::string::npos) << message.text;
        EXPECT_NE(message.text.find("書き込めませんでした"), std::string::npos) << message.text;
        EXPECT_EQ(message.buttons, ui::MessageButtons::ok);
    }
    // The failed writes neither replaced the folder with a file nor created the missing one.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "a folder.mem"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    std::size_t entries = std::distance(std::filesystem::directory_iterator(folder), {});
    EXPECT_EQ(entries, 2u);  // the source and the folder, no temporary left behind
}

TEST(EnlargerOutput, AnEnlargedCellOfTenThousandMetresIsNotWritten) {
    EnlargerHarness nobex;
    // The field is 9999.9 m, which rounds to 10000 m. In tenths that is 100000, six digits for a
    // field of five characters. Source cell 20 is ten cells past the corner at 10 and so becomes
    // enlarged cell 50.
    nobex.open(flatSheet(20, 20, "99999").writeTo(fixture::freshFolder("s") / "a.mem"));
    nobex.enlargeAt(10, 10, std::nullopt);
    // The cancel queued by enlargeAt is still there, as the refusal comes before the save dialog.
    nobex.window.saveDialogAnswers.clear();
    ASSERT_EQ(nobex.window.messages.size(), 2u);
    EXPECT_NE(nobex.window.messages[1].text.find("50行50列：10000m"), std::string::npos)
        << nobex.window.messages[1].text;
    EXPECT_TRUE(nobex.window.saveDialogsShown.empty());
    // The refusal concerns the file alone; the preview is drawn, and 10000 m is well above the
    // white limit of 1149 m.
    EXPECT_EQ(nobex.form.preview().pixel(50, 50), ui::kWhite);
}
