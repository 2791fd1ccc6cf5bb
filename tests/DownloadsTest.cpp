// The agency's downloads in the windows' logic, on a scripted window: what a user can decline or
// get wrong leaves the sheet in use, and a download's sheet keeps its datum in what is saved of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/DemFixture.h"
#include "support/EnlargerHarness.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";

std::string demOf(const std::string& mesh) {
    fixture::DemBuilder dem;
    dem.mesh = mesh;
    dem.tuples = fixture::surfaceTuples(
        4, 3, [](int column, int row) { return 100.0 + 40 * column + 7 * row; });
    return dem.bytes();
}

// A zip of the DEM10B files of the meshes, FG-GML-5339-45-DEM10B.xml and so on.
fs::path downloadOf(const fs::path& file, const std::vector<std::string>& meshes) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& mesh : meshes) {
        entries.push_back(
            {"FG-GML-" + mesh.substr(0, 4) + "-" + mesh.substr(4) + "-DEM10B.xml", demOf(mesh)});
    }
    fixture::writeBytes(file, fixture::zipBytes(entries));
    return file;
}

}  // namespace

TEST(Downloads, WhatIsDeclinedOrCannotBeReadLeavesTheSheetInUse) {
    const fs::path folder = fixture::freshFolder("declined");
    const fs::path two = downloadOf(folder / "PackDLMap.zip", {"533945", "533946"});
    const fs::path one = downloadOf(folder / "FG-GML-5339-45-DEM10B.zip", {"533945"});
    const fs::path broken = folder / "broken.zip";
    fixture::writeBytes(broken, "PK\x03\x04 not a zip");
    struct Case {
        const char* what;
        fs::path download;
        std::vector<std::optional<std::size_t>> choices;
        std::vector<int> answers;
        std::string said;  // the start of the last message, empty for none after the choice
    };
    const Case cases[] = {
        {"the choice cancelled", two, {std::nullopt}, {}, ""},
        {"the question cancelled", one, {}, {ui::kCancel}, "533945を開いてよろしいか？"},
        {"a broken zip",
         broken,
         {},
         {ui::kOk},
         broken.string() + "\n基盤地図情報の数値標高モデルとして読めません\n" + broken.string()},
    };
    for (const Case& c : cases) {
        fixture::ViewerHarness viewer;
        viewer.open(kGotemba);
        const ui::Canvas before = viewer.form.map();
        const std::size_t messagesBefore = viewer.window.messages.size();
        viewer.window.choiceAnswers.assign(c.choices.begin(), c.choices.end());
        viewer.window.messageAnswers.assign(c.answers.begin(), c.answers.end());
        viewer.form.openChosenSheet(c.download.string());
        EXPECT_EQ(viewer.form.state().placeName, "御殿場") << c.what;
        EXPECT_EQ(viewer.form.state().sheetInUsePath, kGotemba.string()) << c.what;
        EXPECT_TRUE(viewer.form.map() == before) << c.what;
        EXPECT_EQ(viewer.window.text("Text1"), "御殿場") << c.what;
        if (c.said.empty()) {
            EXPECT_EQ(viewer.window.messages.size(), messagesBefore) << c.what;
        } else {
            ASSERT_GT(viewer.window.messages.size(), messagesBefore) << c.what;
            EXPECT_TRUE(viewer.window.messages.back().text.starts_with(c.said))
                << c.what << ": " << viewer.window.messages.back().text;
        }
    }
    // Downloads make 50 m sheets: the viewer of enlarged sheets says where they open.
    fixture::ViewerHarness tenMetre(viewer::tolmar2Params);
    tenMetre.form.openChosenSheet(two.string());
    EXPECT_TRUE(tenMetre.window.choicesShown.empty());
    ASSERT_EQ(tenMetre.window.messages.size(), 1u);
    EXPECT_NE(tenMetre.window.messages[0].text.find("tolmarかnobexで開いてください"),
              std::string::npos);

    fixture::ViewerHarness chooser;
    chooser.window.choiceAnswers = {std::nullopt};
    chooser.form.openChosenSheet(two.string());
    ASSERT_EQ(chooser.window.choicesShown.size(), 1u);
    EXPECT_EQ(chooser.window.choicesShown[0].prompt,
              "PackDLMap.zipには2枚の数値地図があります。開く数値地図を選んでください");
    EXPECT_EQ(chooser.window.choicesShown[0].items, (std::vector<std::string>{"533945", "533946"}));
}

// The sheet is on the datum its download names: the map's world file says so, and the enlarger
// names its enlargements after the sheet, as it names those of the sheet's file, with the datum's
// file beside them.
TEST(Downloads, WhatIsSavedOfADownloadsSheetKeepsItsDatum) {
    const fs::path folder = fixture::freshFolder("datum");
    const fs::path download = downloadOf(folder / "FG-GML-5339-45-DEM10B.zip", {"533945"});

    fixture::ViewerHarness viewer;
    viewer.window.messageAnswers = {ui::kOk, ui::kNo, ui::kOk};  // open, offer, save picture
    viewer.form.openChosenSheet(download.string());
    ASSERT_EQ(viewer.form.state().placeName, "533945");
    viewer.window.saveDialogAnswers = {(folder / "map").string()};
    viewer.form.savefileClick();
    EXPECT_NE(fixture::bytesOf(folder / "map.bmp.aux.xml").find("JGD2011"), std::string::npos);

    fixture::EnlargerHarness nobex;
    nobex.window.messageAnswers = {ui::kOk, ui::kNo};
    nobex.form.openChosenSheet(download);
    nobex.enlargeAt(10, 9, folder / "enlarged.mem");
    ASSERT_EQ(nobex.window.saveDialogsShown.size(), 1u);
    EXPECT_EQ(nobex.window.saveDialogsShown[0].FileName, "533945_10_9.mem");
    EXPECT_EQ(nobex.window.saveDialogsShown[0].InitDir, folder.string());
    EXPECT_TRUE(fs::exists(folder / "enlarged.mem"));
    EXPECT_EQ(fixture::bytesOf(folder / "enlarged.datum"), "JGD2011\n");
}
