/*
 * Takes the viewer through its main course with a scripted window: start, choosing and loading a
 * sheet, and redrawing through the interval dialog. Answers for the file dialog and the questions
 * are queued before a command runs, and the test then reads the recorded messages, control texts,
 * state and map pixels. Most sheets are generated with heights that follow from the column, so
 * expected elevations and colours can be worked out by hand. Tests of refused or failed actions
 * load a good sheet first where they must show that it stays in use.
 */
#include <gtest/gtest.h>

#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

using fixture::ViewerHarness;

namespace {

// These commands work on a loaded sheet, so they are disabled at the start and enabled together by
// a successful load. Opening a file and leaving the program are available throughout the start
// state.
const char* const kSheetCommands[] = {"savefile", "drow",    "contour",     "model",
                                      "profile",  "outcorp", "picturedrow", "shot"};
const char* const kDirectionButtons[] = {"Command2", "Command3", "Command4", "Command5"};

// A sheet rising from the sea in the west, with one cell without data.
fixture::SheetBuilder risingSheet(const std::string& name = "御殿場") {
    // Heights are given in tenths of a metre and rise 8 m per column, whatever the row: column 1
    // is 0 m, column 11 is 80 m and column 200 is 199 * 8 = 1592 m. The single cell at column 10,
    // row 20 holds -9999 and so has no elevation.
    fixture::SheetBuilder builder;
    builder.placeName = name;
    builder.field = [](int column, int row) {
        if (column == 10 && row == 20)
            return std::string("-9999");
        return fixture::tenths((column - 1) * 80);  // 0 m to 1592 m
    };
    return builder;
}

}  // namespace

TEST(ViewerStart, OnlyOpenAndExitAreOffered) {
    ViewerHarness viewer;
    for (const char* command : kSheetCommands) {
        EXPECT_FALSE(viewer.window.enabled(command)) << command;
    }
    EXPECT_TRUE(viewer.window.enabled("fopen"));
    EXPECT_TRUE(viewer.window.enabled("exit"));
    for (const char* button : kDirectionButtons) {
        EXPECT_FALSE(viewer.window.visible(button)) << button;
    }
    for (const char* hidden : {"Text10", "Text11", "Text12", "Command1", "Text13"}) {
        EXPECT_FALSE(viewer.window.visible(hidden)) << hidden;
    }
    EXPECT_TRUE(viewer.window.visible("Text8"));
    EXPECT_EQ(viewer.window.text("Text1"), "Location");
    // The index already points at the third entry's position in the tables' numbering from 0, or
    // the second from 1, but the value stays 0 until a load or a plan command looks it up.
    EXPECT_EQ(viewer.form.state().intervalIndex, 2);
    EXPECT_EQ(viewer.form.state().intervalValue, 0);
    EXPECT_EQ(viewer.form.state().planKind, viewer::kNoPlan);
    EXPECT_FLOAT_EQ(viewer.form.state().metresPerPixel, 25.0f);
    EXPECT_FLOAT_EQ(viewer.form.state().exaggeration, 1.0f);
}

TEST(ViewerLoad, OkLoadsDrawsAndEnablesTheCommands) {
    ViewerHarness viewer;
    auto path = risingSheet().writeTo(fixture::freshFolder("sheets") / "523877.mem");
    viewer.open(path);

    const auto& question = viewer.window.messages.at(0);
    EXPECT_EQ(question.text, "御殿場を開いてよろしいか？");
    EXPECT_EQ(question.title, "確認");
    EXPECT_TRUE(question.questionIcon);
    EXPECT_EQ(question.buttons, ui::MessageButtons::okCancel);
    // A single message means the load went through without any error being reported after the
    // question.
    EXPECT_EQ(viewer.window.messages.size(), 1u);
    const auto& dialog = viewer.window.openDialogsShown.at(0);
    EXPECT_TRUE(dialog.CancelError);
    EXPECT_EQ(dialog.Flags, 4096);
    EXPECT_EQ(dialog.Filter, "数値地図ファイル(*.mem)|*.mem");
    EXPECT_EQ(dialog.InitDir, "");

    const viewer::ViewerState& s = viewer.form.state();
    EXPECT_EQ(s.PathName, path.string());
    EXPECT_EQ(s.placeName, "御殿場");
    // Loading draws the tint map at once, with the interval that index 2 selects.
    EXPECT_EQ(s.intervalValue, 2);
    EXPECT_EQ(s.elevation.at(200, 1), 1592);
    EXPECT_EQ(viewer.window.text("Text1"), "御殿場");
    EXPECT_EQ(viewer.window.text("Text3"), "最大1592m");
    EXPECT_EQ(viewer.window.text("Text4"), "最小0m");
    // White begins at tint step 383, and 383 steps of 2 m are 766 m.
    EXPECT_EQ(viewer.window.text("Text2"), " 766ｍ以上は白色表示");
    EXPECT_FALSE(viewer.window.busy);
    EXPECT_EQ(viewer.window.busyChanges, 2);  // on while reading, off when drawn
    EXPECT_EQ(viewer.window.progressValues.size(), 200u);
    EXPECT_EQ(viewer.window.progressValues.back(), 200);
    EXPECT_FALSE(viewer.window.visible("ProgressBar1"));
    EXPECT_TRUE(viewer.window.visible("Text13"));
    for (const char* command : kSheetCommands) {
        EXPECT_TRUE(viewer.window.enabled(command)) << command;
    }
    for (const char* button : kDirectionButtons) {
        EXPECT_TRUE(viewer.window.visible(button)) << button;
    }

    // Cell (1,1) at 0 m is pale yellow over its 2 x 2 pixels; the no-data cell (10, 20) is blue;
    // cell (11, 1) at 80 m is step 40; from 766 m on it is white.
    const ui::Canvas& map = viewer.form.map();
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        EXPECT_EQ(map.pixel(x, y), ui::rgb(255, 255, 128));
    }
    // Cell (i, j) covers pixels 2i - 2 and 2i - 1 across, and likewise down, so cell (10, 20)
    // starts at (18, 38).
    EXPECT_EQ(map.pixel(18, 38), ui::rgb(0, 0, 255));
    // At step 40 red falls by the whole step and green and blue by half of it: 255 - 40 = 215, 255
    // - 20 = 235 and 128 - 20 = 108.
    EXPECT_EQ(map.pixel(21, 1), ui::rgb(215, 235, 108));
    // Pixels 191 and 192 are neighbours, the last of column 96 and the first of column 97, so this
    // pair checks both sides of the change to white. Above step 255 only green is left, at 383
    // minus the step, here 3.
    EXPECT_EQ(map.pixel(2 * 96 - 1, 0), ui::rgb(0, 3, 0));  // 760 m, step 380
    EXPECT_EQ(map.pixel(2 * 97 - 2, 0), ui::kWhite);        // 768 m, step 384
    EXPECT_EQ(map.pixel(399, 399), ui::kWhite);
    // The scale bar under the map, and nothing beside it.
    EXPECT_EQ(map.pixel(300, 412), ui::kBlack);
    EXPECT_EQ(map.pixel(380, 402), ui::kBlack);
    // Rows 405 and 406 are checked as a pair to fix the exact row where the bar's black begins.
    EXPECT_EQ(map.pixel(320, 405), ui::kFaceColour);
    EXPECT_EQ(map.pixel(320, 406), ui::kBlack);
}

TEST(ViewerLoad, CancelAtTheQuestionThenCancelInTheDialogKeepsTheSheetInUse) {
    ViewerHarness viewer;
    auto folder = fixture::freshFolder("sheets");
    auto first = risingSheet("御殿場").writeTo(folder / "a.mem");
    auto second = risingSheet("須走").writeTo(folder / "b.mem");
    viewer.open(first);
    const ui::Canvas before = viewer.form.map();

    // Refusing the question brings the file dialog up again, so a second answer is needed; nullopt
    // cancels that one and ends the command. With the dialog of the first load this makes the
    // three counted below.
    viewer.window.openDialogAnswers = {second.string(), std::nullopt};
    viewer.window.messageAnswers = {ui::kCancel};
    viewer.form.fopenClick();

    EXPECT_EQ(viewer.window.messages.back().text, "須走を開いてよろしいか？");
    EXPECT_EQ(viewer.window.openDialogsShown.size(), 3u);
    EXPECT_EQ(viewer.form.state().placeName, "御殿場");
    EXPECT_EQ(viewer.window.text("Text1"), "御殿場");
    EXPECT_EQ(viewer.form.map(), before);
}

TEST(ViewerLoad, CancelAtTheQuestionThenAnotherFileLoadsThatFileAfterItsOwnQuestion) {
    ViewerHarness viewer;
    auto folder = fixture::freshFolder("sheets");
    auto refused = risingSheet("須走").writeTo(folder / "a.mem");
    auto chosen = risingSheet("箱根").writeTo(folder / "b.mem");
    viewer.window.openDialogAnswers = {refused.string(), chosen.string()};
    viewer.window.messageAnswers = {ui::kCancel, ui::kOk};
    viewer.form.fopenClick();

    ASSERT_EQ(viewer.window.messages.size(), 2u);
    EXPECT_EQ(viewer.window.messages[1].text, "箱根を開いてよろしいか？");
    EXPECT_EQ(viewer.form.state().placeName, "箱根");
    EXPECT_EQ(viewer.form.state().PathName, chosen.string());
    // One drawing gives 200 progress values, so the refused sheet was not drawn on the way.
    EXPECT_EQ(viewer.window.progressValues.size(), 200u);  // drawn once
}

TEST(ViewerLoad, AFailedLoadNamesTheFileAndChangesNothing) {
    ViewerHarness viewer;
    auto folder = fixture::freshFolder("sheets");
    viewer.open(risingSheet().writeTo(folder / "good.mem"));
    const ui::Canvas mapBefore = viewer.form.map();
    const std::string maxBefore = viewer.form.state().maxHeightText;

    // The sheet is one row short, and its cells hold 30000 tenths, or 3000 m, far above the good
    // sheet. Had any rows read before the failure reached the state, the maximum or the cell
    // checked below would show it.
    fixture::SheetBuilder truncated = risingSheet("途中まで");
    truncated.rowRecords = 199;
    truncated.field = [](int, int) { return "30000"; };
    viewer.open(truncated.writeTo(folder / "short.mem"));

    const auto& message = viewer.window.messages.back();
    EXPECT_NE(message.text.find("short.mem"), std::string::npos) << message.text;
    EXPECT_NE(message.text.find("200行しかありません"), std::string::npos) << message.text;
    EXPECT_EQ(message.buttons, ui::MessageButtons::ok);
    // Unlike the question, which is titled, the error message is given no title.
    EXPECT_FALSE(message.title.has_value());
    EXPECT_FALSE(viewer.window.busy);
    EXPECT_EQ(viewer.form.state().placeName, "御殿場");
    EXPECT_EQ(viewer.form.state().maxHeightText, maxBefore);
    // Column 5 of the good sheet is 4 * 8 = 32 m; the failed one would have put 3000 here.
    EXPECT_EQ(viewer.form.state().elevation.at(5, 5), 32);
    EXPECT_EQ(viewer.window.text("Text1"), "御殿場");
    EXPECT_EQ(viewer.window.text("Text3"), "最大" + maxBefore + "m");
    EXPECT_EQ(viewer.form.map(), mapBefore);
}

TEST(ViewerLoad, AFileThatIsNotASheetIsRefusedBeforeTheQuestion) {
    ViewerHarness viewer;
    auto path = fixture::freshFolder("sheets") / "picture.mem";
    // The length 6 is passed because the literal contains zero bytes; without it the string would
    // end at the first of them, after two characters.
    fixture::writeBytes(path, std::string("BM\x00\x00\x36\x00", 6) + std::string(5000, '\xff'));
    viewer.window.openDialogAnswers.push_back(path.string());
    viewer.form.fopenClick();
    // The only message is the one naming the file, so the user was not asked to open something
    // that cannot be loaded.
    ASSERT_EQ(viewer.window.messages.size(), 1u);
    EXPECT_NE(viewer.window.messages[0].text.find("picture.mem"), std::string::npos);
    EXPECT_EQ(viewer.window.text("Text1"), "Location");
    EXPECT_FALSE(viewer.window.enabled("drow"));
}

TEST(ViewerLoad, ACancelledOpenDialogDoesNothing) {
    ViewerHarness viewer;
    viewer.window.openDialogAnswers.push_back(std::nullopt);
    viewer.form.fopenClick();
    EXPECT_TRUE(viewer.window.messages.empty());
    EXPECT_EQ(viewer.form.state().PathName, "");
}

TEST(IntervalDialog, SequencesOfCommandsAndButtons) {
    struct Step {
        const char* action;
        const char* shows;  // the dialog's value afterwards
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int finalIndex;
    };
    // The tint map has its own table of intervals, while contours and the model both show 80 at
    // index 5. The commands share one index, which stays within 1 and 10: the last "up" at 400 and
    // the last "down" at 1 change nothing.
    const Case cases[] = {
        {"tint opens at 2", {{"drow", "2"}}, 2},
        {"contours open at 20", {{"contour", "20"}}, 2},
        {"up stops at 10",
         {{"contour", "20"},
          {"up", "40"},
          {"up", "60"},
          {"up", "80"},
          {"up", "100"},
          {"up", "150"},
          {"up", "200"},
          {"up", "300"},
          {"up", "400"},
          {"up", "400"}},
         10},
        {"down stops at 1", {{"drow", "2"}, {"down", "1"}, {"down", "1"}}, 1},
        {"index kept across tables",
         {{"contour", "20"},
          {"up", "40"},
          {"up", "60"},
          {"up", "80"},
          {"drow", "5"},
          {"model", "80"}},
         5},
    };
    for (const Case& c : cases) {
        ViewerHarness viewer;
        viewer.open(risingSheet().writeTo(fixture::freshFolder("s") / "a.mem"));
        for (const Step& step : c.steps) {
            // Made a std::string because comparing the const char pointers with == would compare
            // addresses, not text.
            std::string action = step.action;
            if (action == "drow")
                viewer.form.drowClick();
            if (action == "contour")
                viewer.form.contourClick();
            if (action == "model")
                viewer.form.modelClick();
            if (action == "up")
                viewer.form.form3UpClick();
            if (action == "down")
                viewer.form.form3DownClick();
            EXPECT_EQ(viewer.window.text("Form3.Text1"), step.shows) << c.name << ": " << action;
            // The state must follow each press, not wait for OK, so the number shown and the
            // interval in use cannot drift apart.
            EXPECT_EQ(std::to_string(viewer.form.state().intervalValue), step.shows) << c.name;
        }
        EXPECT_EQ(viewer.form.state().intervalIndex, c.finalIndex) << c.name;
        EXPECT_TRUE(viewer.window.window("Form3").open) << c.name;
        // 490 is the outer width of the main window, so the dialog is placed that far to the right
        // of 100, beside the map and not over it.
        EXPECT_EQ(viewer.window.window("Form3").left, 100 + 490) << c.name;
    }
}

TEST(IntervalDialog, OkRedrawsTheTintMapAtTheChosenInterval) {
    ViewerHarness viewer;
    viewer.open(risingSheet().writeTo(fixture::freshFolder("s") / "a.mem"));
    viewer.form.drowClick();
    viewer.form.form3UpClick();
    viewer.form.form3OkClick();
    EXPECT_FALSE(viewer.window.window("Form3").open);
    // One step up from 2 m is 3 m, and white then begins at 383 * 3 = 1149 m.
    EXPECT_EQ(viewer.window.text("Text2"), " 1149ｍ以上は白色表示");
    EXPECT_EQ(viewer.window.text("Text1"), "御殿場");
    EXPECT_FALSE(viewer.window.busy);
    // Cell (11, 1), 80 m, is step 27 at 3 m a step.
    EXPECT_EQ(viewer.form.map().pixel(20, 0), ui::rgb(228, 242, 114));
}

TEST(IntervalDialog, ClosingTheDialogDrawsNothingAndKeepsTheValueShown) {
    ViewerHarness viewer;
    viewer.open(risingSheet().writeTo(fixture::freshFolder("s") / "a.mem"));
    const ui::Canvas before = viewer.form.map();
    viewer.form.contourClick();
    viewer.form.form3UpClick();
    // Closing the window is not an undo: the 40 m chosen with the button stays in the state for
    // later, and only the drawing is left out.
    viewer.form.form3Closed();
    EXPECT_FALSE(viewer.form.intervalDialogOpen());
    EXPECT_EQ(viewer.form.state().intervalValue, 40);
    EXPECT_EQ(viewer.form.map(), before);
}

TEST(IntervalDialog, ModelCommandAnnouncesTheDrawing) {
    ViewerHarness viewer;
    viewer.open(risingSheet().writeTo(fixture::freshFolder("s") / "a.mem"));
    // Set to invert beforehand so that the last check proves the command switches the mode, and
    // does not merely find it at copyPen already.
    viewer.form.map().setDrawMode(ui::DrawMode::invert);
    viewer.form.modelClick();
    // The text appears as soon as the command is chosen, before OK is pressed in the dialog.
    EXPECT_EQ(viewer.window.text("Text1"), "御殿場の模型型紙描画中です");
    EXPECT_EQ(viewer.form.map().drawMode(), ui::DrawMode::copyPen);
}
