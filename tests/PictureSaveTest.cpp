/*
 * Checks how the viewer saves its map as a BMP: how a chosen name becomes a file name and a
 * question, which messages and files a run of answers leaves, and whether the file read back
 * equals the canvas. The save and exit tests queue the answers on the harness's window, call the
 * click handler, and then read what the window recorded. The answers have to be queued before the
 * click, because the handler has asked its questions by the time it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "maps/MapPainting.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"
#include "viewer/PictureName.h"

using fixture::ViewerHarness;

namespace {

// One text covers both a full disk and a cancelled dialog. The scenarios below reach it by
// cancelling the dialog.
const std::string kSaveFailed =
    "ディスクに空きがなくセーブできなかったか、キャンセルボタンが押されました。";
// Expected between a question answered with Cancel and the next showing of the dialog.
const std::string kEnterAName = "ファイル名を入力して下さい";

// A 24-bit bottom-up BMP read back into a picture of the same size.
ui::Canvas readBmp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string file((std::istreambuf_iterator<char>(in)), {});
    // A file that is too short makes at() throw, so the test fails instead of reading past the
    // end. The unsigned cast keeps bytes above 127 from turning negative in the shifts below.
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(file.at(at)); };
    // BMP numbers are little-endian: the bytes 90 01 00 00 (hex) give 0x190, which is 400.
    auto u32 = [&](std::size_t at) {
        return static_cast<int>(byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 |
                                byte(at + 3) << 24);
    };
    // An ASSERT cannot be used in a function that returns a value, so a wrong header is recorded
    // as a failure and reading goes on.
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(byte(28), 24);
    const int width = u32(18);
    const int height = u32(22);
    // BMP rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes: 15 + 3 = 18,
    // and clearing the two low bits gives 16.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    ui::Canvas picture(width, height, ui::kWhite);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The header gives the start of the pixels at offset 10. The file's first row is the
            // bottom of the picture, so with a height of 300 the top row, y = 0, is row 299 of the
            // file.
            std::size_t at = u32(10) + static_cast<std::size_t>(height - 1 - y) * rowBytes + 3 * x;
            // A pixel is stored as blue, green, red, hence the reversed offsets.
            picture.setPixel(x, y, ui::rgb(byte(at + 2), byte(at + 1), byte(at)));
        }
    }
    return picture;
}

// A viewer with the sample sheet on its map.
struct SavingViewer : ViewerHarness {
    SavingViewer() { open(std::string(TOLMAR_SAMPLES) + "/5238/523877.mem"); }
};

}  // namespace

// The extension is added unless the name already ends in .bmp in either case. Another extension is
// kept, so kofu.mem becomes kofu.mem.bmp, and a bare .bmp gets nothing added.
TEST(PictureName, TheChosenNameIsTheFileWritten) {
    const std::pair<const char*, const char*> cases[] = {
        {"/home/user/kofu", "/home/user/kofu.bmp"},
        {"/home/user/kofu.bmp", "/home/user/kofu.bmp"},
        {"/home/user/KOFU.BMP", "/home/user/KOFU.BMP"},
        {"/home/user/kofu.mem", "/home/user/kofu.mem.bmp"},
        {"/home/user/.bmp", "/home/user/.bmp"},
    };
    for (auto [chosen, written] : cases) {
        EXPECT_EQ(viewer::pictureFileName(chosen), written) << chosen;
    }
}

// A drive is recognised by a letter, a colon and a slash of either kind, and that slash is left
// out of the question. C:kofu has no slash after the colon, so it is shown whole.
TEST(PictureName, TheQuestionNamesTheDriveOnlyWhenThereIsOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\maps\\kofu", "Cドライブにmaps\\kofuを保存してよろしいか？"},
        {"d:/maps/kofu.bmp", "dドライブにmaps/kofu.bmpを保存してよろしいか？"},
        {"/home/user/kofu.bmp", "/home/user/kofu.bmpを保存してよろしいか？"},
        {"C:kofu", "C:kofuを保存してよろしいか？"},
        {"甲府.bmp", "甲府.bmpを保存してよろしいか？"},
    };
    for (auto [chosen, question] : cases) {
        EXPECT_EQ(viewer::saveQuestion(chosen), question) << chosen;
    }
}

TEST(PictureSave, ScenariosThroughTheDialogAndTheQuestion) {
    struct Case {
        const char* name;
        // An empty optional stands for the dialog being cancelled.
        std::vector<std::optional<std::string>> dialogAnswers;  // names under the test's folder
        std::deque<int> questionAnswers;
        // "?" stands for the question about the chosen name, "<folder>" for the test's folder.
        std::vector<std::string> messages;
        std::vector<std::string> written;  // the picture with its world file, in name order
        // A cancelled save leaves the place name as it was, a finished one empties PathName, and a
        // failed write leaves the chosen name there.
        std::string pathNameAfter;  // "<place>" for the place name, "<chosen>" for the last name
    };
    // Cancel at the question leads back to the dialog, while Cancel in the dialog ends the save.
    // The second case therefore shows three dialogs and three questions, with a request for a name
    // between them, and writes nothing for the first two names.
    const Case cases[] = {
        {"OK", {"kofu"}, {ui::kOk}, {"?"}, {"kofu.bmp", "kofu.bmp.aux.xml", "kofu.bpw"}, ""},
        {"Cancel at the question, then OK",
         {"first", "again", "second.bmp"},
         {ui::kCancel, ui::kCancel, ui::kOk},
         {"?", kEnterAName, "?", kEnterAName, "?"},
         {"second.bmp", "second.bmp.aux.xml", "second.bpw"},
         ""},
        {"Cancel in the dialog", {std::nullopt}, {}, {kSaveFailed}, {}, "<place>"},
        {"Cancel at the question, then in the dialog",
         {"first", std::nullopt},
         {ui::kCancel},
         {"?", kEnterAName, kSaveFailed},
         {},
         "<place>"},
        {"missing folder",
         {"missing/kofu"},
         {ui::kOk},
         {"?", "フォルダ <folder>/missing がありません"},
         {},
         "<chosen>"},
    };
    for (const Case& c : cases) {
        SavingViewer viewer;
        // Taken before the click and compared at the end: saving must not change the map on
        // screen.
        const ui::Canvas picture = viewer.form.map();
        const auto folder = fixture::freshFolder("pictures");
        std::string lastChosen;
        std::vector<std::string> questions;
        for (const auto& answer : c.dialogAnswers) {
            if (answer) {
                lastChosen = (folder / *answer).string();
                // The question is expected to show the name as chosen, without the .bmp that is
                // added for the file.
                questions.push_back(lastChosen + "を保存してよろしいか？");
                viewer.window.saveDialogAnswers.push_back(lastChosen);
            } else {
                viewer.window.saveDialogAnswers.push_back(std::nullopt);
            }
        }
        viewer.window.messageAnswers = c.questionAnswers;
        // Messages that came up before the click are not part of the scenario, so the comparison
        // starts at this count.
        const std::size_t before = viewer.window.messages.size();
        viewer.form.savefileClick();

        std::vector<std::string> expected;
        std::size_t question = 0;
        for (const std::string& message : c.messages) {
            // Each "?" takes the next chosen name in order. A case listing more questions than
            // names makes at() throw.
            std::string text = message == "?" ? questions.at(question++) : message;
            if (auto at = text.find("<folder>"); at != std::string::npos) {
                text.replace(at, 8, folder.string());
            }
            expected.push_back(text);
        }
        std::vector<std::string> shown;
        for (std::size_t k = before; k < viewer.window.messages.size(); ++k) {
            const auto& message = viewer.window.messages[k];
            shown.push_back(message.text);
            // The buttons tell the question from a plain message. A plain message must have no
            // title at all, which differs from an empty one.
            bool isQuestion = message.buttons == ui::MessageButtons::okCancel;
            EXPECT_EQ(message.title, isQuestion ? std::optional<std::string>("確認") : std::nullopt)
                << c.name;
            EXPECT_EQ(message.questionIcon, isQuestion) << c.name;
        }
        EXPECT_EQ(shown, expected) << c.name;
        EXPECT_EQ(viewer.window.saveDialogsShown.size(), c.dialogAnswers.size()) << c.name;
        // A leftover answer would mean that a question was not asked.
        EXPECT_TRUE(viewer.window.messageAnswers.empty()) << c.name;

        std::vector<std::string> files;
        // The walk lists folders as well as files, so a "missing" folder created by the save would
        // show up here and fail that case.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            files.push_back(entry.path().filename().string());
        }
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.written) << c.name;
        const std::string pathName = c.pathNameAfter == "<place>"    ? "御殿場"
                                     : c.pathNameAfter == "<chosen>" ? lastChosen
                                                                     : c.pathNameAfter;
        EXPECT_EQ(viewer.form.state().PathName, pathName) << c.name;
        EXPECT_EQ(viewer.form.map(), picture) << c.name;
    }
}

TEST(PictureSave, TheDialogProposesABmpInTheHomeFolderAndNoSheetName) {
    SavingViewer viewer;
    // Cancelling is enough, since only the settings the dialog was shown with are checked.
    viewer.window.saveDialogAnswers.push_back(std::nullopt);
    viewer.form.savefileClick();
    const ui::CommonDialog& dialog = viewer.window.saveDialogsShown.at(0);
    EXPECT_TRUE(dialog.CancelError);
    EXPECT_EQ(dialog.Flags, 2054);
    const char* home = std::getenv("HOME");
    EXPECT_EQ(dialog.InitDir, home ? home : "");
    EXPECT_EQ(dialog.Filter, "*.bmp");
    EXPECT_EQ(dialog.DefaultExt, "bmp");
    EXPECT_EQ(dialog.FileName, "");

    // The open dialog that follows proposes no picture extension.
    viewer.window.openDialogAnswers.push_back(std::nullopt);
    viewer.form.fopenClick();
    // The "bmp" set for saving must not carry over to opening.
    EXPECT_EQ(viewer.window.openDialogsShown.back().DefaultExt, "");
}

TEST(PictureSave, TheFileHoldsTheMapPictureWithTheFiguresLeftOnIt) {
    SavingViewer viewer;
    // The line inverts the pixels under it and is drawn on the map itself, so the saved file has
    // to contain it.
    viewer.form.map().setDrawMode(ui::DrawMode::invert);
    viewer.form.map().drawLine(10.0, 20.0, 390.0, 300.0);
    const auto path = fixture::freshFolder("pictures") / "kofu.bmp";
    viewer.window.saveDialogAnswers.push_back(path.string());
    viewer.window.messageAnswers.push_back(ui::kOk);
    viewer.form.savefileClick();

    const ui::Canvas read = readBmp(path);
    EXPECT_EQ(read.width(), maps::kMapPictureWidth);
    EXPECT_EQ(read.height(), maps::kMapPictureHeight);
    EXPECT_EQ(read, viewer.form.map());
}

TEST(Exit, EndsTheProgramOnlyWhenAnsweredYes) {
    for (auto [answer, quits] : {std::pair{ui::kYes, true}, {ui::kNo, false}}) {
        ViewerHarness viewer;
        viewer.window.messageAnswers.push_back(answer);
        viewer.form.exitClick();
        ASSERT_EQ(viewer.window.messages.size(), 1u);
        const auto& question = viewer.window.messages[0];
        EXPECT_EQ(question.text, "終了しますか");
        EXPECT_EQ(question.buttons, ui::MessageButtons::yesNo);
        // An empty title is expected here, not a missing one.
        EXPECT_EQ(question.title, std::optional<std::string>(""));
        EXPECT_EQ(viewer.window.quitCalled, quits);
    }
}
