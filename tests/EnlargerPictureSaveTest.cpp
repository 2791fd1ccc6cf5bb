/*
 * Puts a harness in the user's place: a test queues the answers to dialogs and messages, calls a
 * click handler, and then looks at the recorded dialogs, the messages and the files on disk. The
 * answers must be queued before the click, since the handler takes them while it runs. The tests
 * follow the saving of the overview as a bitmap through its refused, cancelled, failed and
 * successful ends, and the question asked before the program ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "support/EnlargerHarness.h"
#include "support/SheetFixture.h"

using fixture::EnlargerHarness;

namespace {

// Leaves one file in the folder, the sheet, and no recorded message, so that tests can count from
// there: a saved picture makes two files, and the first message is the save's own. The ground
// rises by 3 m a column, to 600 m at column 200.
std::filesystem::path openedSheetIn(EnlargerHarness& nobex, const std::filesystem::path& folder) {
    fixture::SheetBuilder builder;
    builder.field = [](int column, int) { return fixture::tenths(column * 30); };
    auto path = builder.writeTo(folder / "523877.mem");
    nobex.open(path);
    nobex.window.messages.clear();
    return path;
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

TEST(EnlargerPictureSave, BeforeAnyLoadOnlyTheMessageShows) {
    EnlargerHarness nobex;
    nobex.form.savefileClick();
    ASSERT_EQ(nobex.window.messages.size(), 1u);
    EXPECT_EQ(nobex.window.messages[0].text, "数値地図がまだ読み込まれていません");
    EXPECT_TRUE(nobex.window.saveDialogsShown.empty());
}

TEST(EnlargerPictureSave, WritesTheOverviewToTheChosenNameWithBmpAddedOnlyWhenMissing) {
    struct Case {
        const char* chosen;
        const char* written;
    };
    // Only a .bmp ending counts as present, in small or capital letters: map.BMP stays as it is,
    // while map.png gets a second extension.
    const Case cases[] = {
        {"map", "map.bmp"},
        {"map.bmp", "map.bmp"},
        {"map.BMP", "map.BMP"},
        {"map.png", "map.png.bmp"},
    };
    for (const Case& c : cases) {
        EnlargerHarness nobex;
        auto folder = fixture::freshFolder("p");
        openedSheetIn(nobex, folder);
        nobex.window.saveDialogAnswers.push_back((folder / c.chosen).string());
        nobex.window.messageAnswers.push_back(ui::kOk);
        nobex.form.savefileClick();

        const ui::CommonDialog& dialog = nobex.window.saveDialogsShown.at(0);
        EXPECT_TRUE(dialog.CancelError);
        EXPECT_EQ(dialog.Flags, 2054);
        EXPECT_EQ(dialog.Filter, "*.bmp");
        EXPECT_EQ(dialog.FileName, "御殿場.bmp");
        // getenv gives null when HOME is unset, and a string must not be compared with null; the
        // folder expected is then the empty one.
        const char* home = std::getenv("HOME");
        EXPECT_EQ(dialog.InitDir, home ? home : "");
        ASSERT_EQ(nobex.window.messages.size(), 1u) << c.chosen;
        EXPECT_EQ(nobex.window.messages[0].text, "御殿場を保存してよろしいか？");
        EXPECT_EQ(nobex.window.messages[0].title, "確認");

        auto written = folder / c.written;
        ASSERT_TRUE(std::filesystem::exists(written)) << c.chosen;
        std::string bmp = contents(written);
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        // A bitmap's 14-byte file header and 40-byte info header precede the pixels: 54 + 170408 =
        // 170462 bytes.
        EXPECT_EQ(bmp.size(), 54u + 716u * 238u);  // rows of 238 pixels, 3 bytes each, padded to 4
        // A successful save empties PathName; after a cancelled or failed one it still holds the
        // place name, as the next two tests expect.
        EXPECT_EQ(nobex.form.state().PathName, "") << c.chosen;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
    }
}

TEST(EnlargerPictureSave, CancelAtTheQuestionAsksForANameAndShowsTheDialogAgain) {
    EnlargerHarness nobex;
    auto folder = fixture::freshFolder("p");
    openedSheetIn(nobex, folder);
    // The first dialog gets a name, which the cancelled question then discards; the second dialog
    // is cancelled, which ends the handler.
    nobex.window.saveDialogAnswers = {(folder / "first").string(), std::nullopt};
    nobex.window.messageAnswers = {ui::kCancel};
    nobex.form.savefileClick();

    ASSERT_EQ(nobex.window.messages.size(), 2u);
    EXPECT_EQ(nobex.window.messages[1].text, "ファイル名を入力して下さい");
    EXPECT_EQ(nobex.window.messages[1].buttons, ui::MessageButtons::ok);
    ASSERT_EQ(nobex.window.saveDialogsShown.size(), 2u);
    EXPECT_EQ(nobex.window.saveDialogsShown[1].FileName, "御殿場.bmp");
    EXPECT_FALSE(std::filesystem::exists(folder / "first.bmp"));
    EXPECT_EQ(nobex.form.state().PathName, "御殿場");
}

TEST(EnlargerPictureSave, AFailedWriteNamesTheFile) {
    EnlargerHarness nobex;
    auto folder = fixture::freshFolder("p");
    openedSheetIn(nobex, folder);
    // The folder "missing" is never created, so the file cannot be opened for writing.
    auto target = folder / "missing" / "map.bmp";
    nobex.window.saveDialogAnswers.push_back(target.string());
    nobex.window.messageAnswers.push_back(ui::kOk);
    nobex.form.savefileClick();
    ASSERT_EQ(nobex.window.messages.size(), 2u);
    EXPECT_NE(nobex.window.messages[1].text.find(target.string()), std::string::npos)
        << nobex.window.messages[1].text;
    EXPECT_EQ(nobex.form.state().PathName, "御殿場");
}

TEST(EnlargerExit, AsksAndEndsOnlyOnYes) {
    for (int answer : {ui::kYes, ui::kNo}) {
        EnlargerHarness nobex;
        nobex.window.messageAnswers.push_back(answer);
        nobex.form.exitClick();
        const auto& question = nobex.window.messages.at(0);
        EXPECT_EQ(question.text, "終了しますか");
        EXPECT_EQ(question.buttons, ui::MessageButtons::yesNo);
        EXPECT_EQ(question.title, "");
        EXPECT_EQ(nobex.window.quitCalled, answer == ui::kYes);
    }
}

// The dialog completes a name typed without ".bmp" before it looks for the file, so the picture
// of that name is not replaced unasked. Run with the dialog as the Qt one treats typed names.
TEST(EnlargerPictureSave, ANameTypedWithoutBmpIsAskedAboutBeforeThePictureIsReplaced) {
    for (bool replace : {false, true}) {
        EnlargerHarness nobex;
        auto folder = fixture::freshFolder("p");
        openedSheetIn(nobex, folder);
        const auto picture = folder / "pic.bmp";
        fixture::writeBytes(picture, "the older picture");
        nobex.window.saveDialogAsTyped = true;
        // The second answer is for the round where replacing is declined: the dialog stays open
        // and has to be cancelled.
        nobex.window.saveDialogAnswers = {(folder / "pic").string(), std::nullopt};
        nobex.window.replaceAnswers = {replace};
        nobex.window.messageAnswers = {ui::kOk};
        nobex.form.savefileClick();

        EXPECT_EQ(nobex.window.saveDialogsShown.at(0).DefaultExt, "bmp");
        EXPECT_EQ(nobex.window.replaceQuestions, std::vector<std::string>{picture.string()})
            << replace;
        // The first two bytes tell the files apart: "BM" begins a bitmap, "th" the older text.
        EXPECT_EQ(contents(picture).substr(0, 2), replace ? "BM" : "th") << replace;
        EXPECT_FALSE(std::filesystem::exists(folder / "pic")) << replace;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2) << replace;

        // The open dialog shares the settings: it adds no picture extension to a sheet's name.
        nobex.window.openDialogAnswers.push_back(std::nullopt);
        nobex.form.fopenClick();
        EXPECT_EQ(nobex.window.openDialogsShown.back().DefaultExt, "");
    }
}
