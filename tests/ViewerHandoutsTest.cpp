// The windows' handouts through the scripted window: the page of what the map shows saved as a
// PDF and printed, the map picture as PNG, and the block diagram turned by the mouse.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/ViewerHarness.h"
#include "ui/PngFile.h"
#include "viewer/ViewerLayout.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";

fs::path scratch(const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("tolmar-viewer-handouts-" + std::to_string(getpid()));
    fs::create_directories(folder);
    return folder / name;
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Viewer : fixture::ViewerHarness {
    Viewer() {
        open(kGotemba);
        window.messages.clear();
    }
};

TEST(ViewerHandouts, PdfSaveWritesThePageOfTheMap) {
    Viewer viewer;
    const fs::path pdf = scratch("page.pdf");
    viewer.window.saveDialogAnswers.push_back(pdf.string());
    viewer.form.savepdfClick();
    ASSERT_TRUE(viewer.window.messages.empty()) << viewer.window.messages[0].text;
    EXPECT_EQ(viewer.window.saveDialogsShown.back().DefaultExt, "pdf");
    EXPECT_EQ(fileBytes(pdf).substr(0, 5), "%PDF-");
}

// The printer is sent the same page at its resolution; a cancelled dialog sends nothing.
TEST(ViewerHandouts, PrintSendsThePageOrNothing) {
    Viewer viewer;
    viewer.window.printAnswers = {false, true};
    viewer.form.printClick();
    EXPECT_TRUE(viewer.window.printedPages.empty());
    viewer.form.printClick();
    ASSERT_EQ(viewer.window.printedPages.size(), 1u);
    const ui::PrintJob& job = viewer.window.printJobsShown.back();
    const ui::Canvas& page = viewer.window.printedPages[0];
    EXPECT_EQ(page.width(), std::lround(job.widthMm));
    EXPECT_EQ(page.height(), std::lround(job.heightMm));
    EXPECT_TRUE((job.widthMm == 210 && job.heightMm == 297) ||
                (job.widthMm == 297 && job.heightMm == 210));
}

// PNGで保存 writes the very pixels of the map; BMPで保存 is as it always was.
TEST(ViewerHandouts, PngSaveWritesTheMapsPixels) {
    Viewer viewer;
    const fs::path png = scratch("map.png");
    viewer.window.saveDialogAnswers.push_back(png.string());
    viewer.form.savepngClick();
    EXPECT_EQ(fileBytes(png), ui::pngBytes(viewer.form.map(), png.string()));
    EXPECT_EQ(viewer.window.saveDialogsShown.back().DefaultExt, "png");
}

// A drag across the block turns it about the vertical, a drag up and down tilts it; the window
// says the view, and its picture is saved as PNG.
TEST(ViewerHandouts, TheBlockTurnsWithTheMouseAndIsSaved) {
    fixture::ViewerHarness viewer;
    viewer.window =
        ui::ScriptedWindow({viewer::mainWindowLayout(viewer::tolmarParams),
                            viewer::sectionWindowLayout(viewer::tolmarParams),
                            viewer::intervalDialogLayout(), viewer::blockWindowLayout()});
    viewer.form.load();
    viewer.open(kGotemba);
    viewer.form.blockClick();
    EXPECT_TRUE(viewer.window.window("Form4").open);
    ASSERT_NE(viewer.form.blockWindow().picture(), nullptr);
    const ui::Canvas first = *viewer.form.blockWindow().picture();
    EXPECT_EQ(viewer.window.text("Form4.Text1"), "方位 225°　高度 30°");
    viewer.form.form4MouseDown(1, 100, 100);
    viewer.form.form4MouseMove(1, 160, 100);
    viewer.form.form4MouseUp(1, 160, 150);
    EXPECT_EQ(viewer.form.blockWindow().view().azimuth, 195);
    EXPECT_EQ(viewer.form.blockWindow().view().altitude, 45);
    EXPECT_EQ(viewer.window.text("Form4.Text1"), "方位 195°　高度 45°");
    EXPECT_FALSE(*viewer.form.blockWindow().picture() == first);
    const fs::path png = scratch("block.png");
    viewer.window.saveDialogAnswers.push_back(png.string());
    viewer.form.form4Command1Click();
    EXPECT_EQ(fileBytes(png), ui::pngBytes(*viewer.form.blockWindow().picture(), png.string()));
}

}  // namespace
