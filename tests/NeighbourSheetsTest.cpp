/*
 * Checks the move from one map sheet to the one beside it, from the arithmetic on sheet codes up
 * to clicks in the viewer. neighbourCode gives the next code, parseSheetPath splits a path into
 * folder and code, and sheetPath builds a path again. The window tests click the direction buttons
 * through ViewerHarness, then read the form's state and the messages the harness recorded. Answers
 * come from queues, so a test must push an answer before the click that asks for it.
 */
#include <gtest/gtest.h>

#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"
#include "viewer/SheetPath.h"

using fixture::ViewerHarness;
using viewer::Direction;

namespace {

const std::string kSamples = TOLMAR_SAMPLES;

Direction opposite(Direction direction) {
    switch (direction) {
        case Direction::north:
            return Direction::south;
        case Direction::east:
            return Direction::west;
        case Direction::south:
            return Direction::north;
        case Direction::west:
            return Direction::east;
    }
    // Reached only for a value that is none of the four enumerators; the function still has to
    // return something then.
    return direction;
}

// Clicks the direction button and answers the loader's question with OK.
void step(ViewerHarness& viewer, Direction direction) {
    // Queued before the click, because the question is asked and answered while the click handler
    // runs.
    viewer.window.messageAnswers.push_back(ui::kOk);
    switch (direction) {
        case Direction::north:
            viewer.form.command2Click();
            break;
        case Direction::east:
            viewer.form.command3Click();
            break;
        case Direction::south:
            // The button numbers do not follow the order of the directions: south is command5 and
            // west is command4.
            viewer.form.command5Click();
            break;
        case Direction::west:
            viewer.form.command4Click();
            break;
    }
}

}  // namespace

TEST(NeighbourCode, StepsWithinAndAcrossFirstLevelSquares) {
    struct Case {
        std::int32_t code;
        Direction direction;
        std::int32_t neighbour;
    };
    // The last two digits are row and column, 0 to 7, inside the square named by the first four.
    // Inside a square a step north adds 10 and a step east adds 1. Across an edge the digit wraps
    // and the square changes: 442877 north becomes row 0 with 44 raised to 45, and 442837 east
    // becomes column 0 with 28 raised to 29.
    const Case cases[] = {
        {442837, Direction::north, 442847},  // row 3 to row 4
        {442877, Direction::north, 452807},  // row 7 to row 0 of the square to the north
        {442837, Direction::east, 442930},   // column 7 to column 0 of the square to the east
        {442807, Direction::south, 432877},  // row 0 to row 7 of the square to the south
        {442830, Direction::west, 442737},   // column 0 to column 7 of the square to the west
        {442834, Direction::east, 442835},  {442834, Direction::south, 442824},
        {442834, Direction::west, 442833},  {523877, Direction::east, 523970},
        {523877, Direction::north, 533807},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(viewer::neighbourCode(c.code, c.direction), c.neighbour)
            << c.code << " " << static_cast<int>(c.direction);
    }
}

TEST(NeighbourCode, OppositeStepsUndoEachOther) {
    // The four corners of square 4428 come first, since each crosses an edge in two directions:
    // 442800 goes south to 432870 and west to 442707.
    for (std::int32_t code : {442800, 442807, 442870, 442877, 442834, 523877, 533900}) {
        for (Direction direction :
             {Direction::north, Direction::east, Direction::south, Direction::west}) {
            EXPECT_EQ(
                viewer::neighbourCode(viewer::neighbourCode(code, direction), opposite(direction)),
                code)
                << code << " " << static_cast<int>(direction);
        }
    }
}

TEST(SheetPath, ReadsTheLayoutWithEitherSeparator) {
    struct Case {
        const char* path;
        std::optional<std::string> folder;  // nullopt: not a sheet path
        std::int32_t code;
    };
    // A sheet path needs a four-digit folder, a six-digit name and the ending .mem. The refused
    // rows break these one at a time: no square folder, three digits, five digits, a letter among
    // the digits, another ending. The two separators may be mixed in one path.
    const Case cases[] = {
        {"/data/maps/5238/523877.mem", "/data/maps", 523877},
        {"F:\\MAPS\\4428\\442837.mem", "F:\\MAPS", 442837},
        {"/data/地図\\5238/523877.mem", "/data/地図", 523877},
        {"5238/523877.mem", ".", 523877},
        {"/5238/523877.mem", "", 523877},
        {"", std::nullopt, 0},
        {"御殿場", std::nullopt, 0},
        {"/home/user/kofu.bmp", std::nullopt, 0},
        {"/data/523877.mem", std::nullopt, 0},
        {"523877.mem", std::nullopt, 0},
        {"/data/523/523877.mem", std::nullopt, 0},
        {"/data/5238/52387.mem", std::nullopt, 0},
        {"/data/5238/5238a7.mem", std::nullopt, 0},
        {"/data/5238/523877.bmp", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        auto location = viewer::parseSheetPath(c.path);
        // ASSERT leaves the test on a mismatch, so c.folder below is dereferenced only when it
        // holds a value.
        ASSERT_EQ(location.has_value(), c.folder.has_value()) << c.path;
        if (location) {
            EXPECT_EQ(location->folder, *c.folder) << c.path;
            EXPECT_EQ(location->code, c.code) << c.path;
        }
    }
}

TEST(SheetPath, BuildsTheSquaresFolderFromTheCode) {
    EXPECT_EQ(viewer::sheetPath("/data/maps", "452807"), "/data/maps/4528/452807.mem");
    EXPECT_EQ(viewer::sheetPath(".", "523878"), "./5238/523878.mem");
    // The folder is kept as given and joined with '/', even when it is written with backslashes.
    EXPECT_EQ(viewer::sheetPath("F:\\MAPS", "442930"), "F:\\MAPS/4429/442930.mem");
    EXPECT_EQ(viewer::sheetCodeText(533807), "533807");
    // The text is padded to six digits, so its first four characters still name the square's
    // folder.
    EXPECT_EQ(viewer::sheetCodeText(93456), "093456");
}

TEST(NeighbourSheets, WalkingRoundTheSampleBlockReturnsToTheFirstSheet) {
    ViewerHarness viewer;
    viewer.open(kSamples + "/5238/523877.mem");
    // A copy, not a reference: the walk redraws the map, and a reference could end up comparing
    // the map with itself.
    const ui::Canvas first = viewer.form.map();

    struct Step {
        Direction direction;
        const char* path;
        const char* placeName;
    };
    // 523877 is row 7, column 7, the corner where four squares meet, so each of the four steps
    // crosses into another square's folder.
    const Step walk[] = {
        {Direction::north, "/5338/533807.mem", "駿河小山"},
        {Direction::east, "/5339/533900.mem", "山北"},
        {Direction::south, "/5239/523970.mem", "仙石原"},
        {Direction::west, "/5238/523877.mem", "御殿場"},
    };
    for (const Step& s : walk) {
        step(viewer, s.direction);
        EXPECT_EQ(viewer.window.messages.back().text,
                  std::string(s.placeName) + "を開いてよろしいか？");
        EXPECT_EQ(viewer.form.state().PathName, kSamples + s.path);
        EXPECT_EQ(viewer.form.state().placeName, s.placeName);
        EXPECT_EQ(viewer.window.text("Text1"), s.placeName);
    }
    // The code and folder now belong to the sheet the last step reached, so a further step would
    // start from there.
    EXPECT_EQ(viewer.form.state().neighbourCode, 523877);
    EXPECT_EQ(viewer.form.state().neighbourCodeText, "523877");
    EXPECT_EQ(viewer.form.state().neighbourPrefix, kSamples);
    EXPECT_EQ(viewer.form.map(), first);
}

TEST(NeighbourSheets, AStepToAMissingSheetFailsAndTheOppositeStepReloadsTheSheetShown) {
    ViewerHarness viewer;
    auto folder = fixture::freshFolder("sheets");
    viewer.open(fixture::SheetBuilder{}.writeTo(folder / "5238" / "523877.mem"));
    const ui::Canvas shown = viewer.form.map();

    viewer.form.command2Click();  // 533807 is not there: the loader fails before its question
    const auto& failure = viewer.window.messages.back();
    EXPECT_NE(failure.text.find("533807.mem"), std::string::npos) << failure.text;
    EXPECT_EQ(failure.buttons, ui::MessageButtons::ok);
    // The failed step has already moved PathName to the missing sheet, while the place name and
    // the map still belong to the old one. The step south below therefore starts from 533807 and
    // arrives at 523877, the sheet still shown.
    EXPECT_EQ(viewer.form.state().PathName, (folder / "5338" / "533807.mem").string());
    EXPECT_EQ(viewer.form.state().placeName, "御殿場");
    EXPECT_EQ(viewer.form.map(), shown);

    step(viewer, Direction::south);
    EXPECT_EQ(viewer.window.messages.back().text, "御殿場を開いてよろしいか？");
    EXPECT_EQ(viewer.form.state().PathName, (folder / "5238" / "523877.mem").string());
    // The one queued OK was used up, so the loader did reach its question this time.
    EXPECT_TRUE(viewer.window.messageAnswers.empty());
}

TEST(NeighbourSheets, AfterAPictureSaveTheStepStartsFromTheSheetInUse) {
    ViewerHarness viewer;
    viewer.open(kSamples + "/5238/523877.mem");
    // The save dialog and the message each take their answer from their own queue, and both are
    // filled before the click.
    viewer.window.saveDialogAnswers.push_back((fixture::freshFolder("pictures") / "kofu").string());
    viewer.window.messageAnswers.push_back(ui::kOk);
    viewer.form.savefileClick();
    // PathName no longer names the sheet after the save. Without this check the step below would
    // not show that the start comes from the sheet in use.
    ASSERT_EQ(viewer.form.state().PathName, "");

    step(viewer, Direction::west);
    EXPECT_EQ(viewer.form.state().placeName, "須山");
    EXPECT_EQ(viewer.form.state().PathName, kSamples + "/5238/523876.mem");
}

TEST(NeighbourSheets, WithoutASheetInTheLayoutTheStepSaysSoAndChangesNothing) {
    struct Case {
        const char* name;
        bool openOutsideTheLayout;
    };
    for (const Case c : {Case{"no sheet yet", false}, Case{"sheet outside the layout", true}}) {
        ViewerHarness viewer;
        if (c.openOutsideTheLayout) {
            // The name has no four-digit folder and no six-digit code, so no neighbour can be
            // worked out from it.
            viewer.open(fixture::SheetBuilder{}.writeTo(fixture::freshFolder("s") / "gotemba.mem"));
        }
        const std::string pathBefore = viewer.form.state().PathName;
        const std::size_t messagesBefore = viewer.window.messages.size();
        // Clicked directly and not through step(), since no question is expected and a queued OK
        // would be left over.
        viewer.form.command3Click();

        // Exactly one more message: the notice, with no loader question after it. ASSERT also
        // keeps back() from being called on an empty list.
        ASSERT_EQ(viewer.window.messages.size(), messagesBefore + 1) << c.name;
        const auto& message = viewer.window.messages.back();
        EXPECT_NE(message.text.find("となりの数値地図の場所が分かりません"), std::string::npos)
            << c.name;
        EXPECT_EQ(message.buttons, ui::MessageButtons::ok) << c.name;
        EXPECT_EQ(viewer.form.state().PathName, pathBefore) << c.name;
        EXPECT_EQ(viewer.form.state().neighbourCodeText, "") << c.name;
    }
}
