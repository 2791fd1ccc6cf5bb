#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

#include "geo/SheetExtent.h"
#include "geomap/MapCells.h"
#include "geomap/MapDrawing.h"
#include "geomap/MapFile.h"
#include "geomap/MapLaying.h"
#include "geomap/TerrainShading.h"
#include "support/MouseScript.h"
#include "support/SheetFixture.h"

namespace {

namespace fs = std::filesystem;
using fixture::ViewerHarness;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";
const fs::path kNeighbour = fs::path(TOLMAR_SAMPLES) / "5238/523876.mem";
// A plane striking N53E and dipping 30 degrees south-east, through the middle of the map.
const fixture::PlaneClicks kDipping{150.5f, 150.5f, 190.5f, 120, 200, 220.5f, 80};

void traceThePlane(ViewerHarness& v, const fixture::PlaneClicks& clicks = kDipping) {
    v.form.outcorpClick();
    fixture::tracePlane(v, clicks);
    ASSERT_TRUE(v.form.state().planeInUse);
}

// The traced plane as the base of Upper, Lower below it, in their default colours.
void addFirstContact(ViewerHarness& v) {
    v.form.geomapClick();
    for (const char* answer : {"Upper", "", "Lower", ""}) {
        v.window.inputAnswers.push_back(answer);
    }
    v.form.geoMap().addContact();
}

TEST(GeoMapWindow, TheTracedPlaneDrawnAsAContactIsTakenOffPixelForPixel) {
    ViewerHarness v;
    v.open(kGotemba);
    const ui::Canvas untouched = v.form.map();
    traceThePlane(v);
    const ui::Canvas traced = v.form.map();
    addFirstContact(v);
    EXPECT_TRUE(v.window.text("Form5.Label1").starts_with("▶ Upper　"))
        << v.window.text("Form5.Label1");
    EXPECT_NE(v.window.text("Form5.Label1").find("Lower　#fabe78　（最下位）"), std::string::npos)
        << v.window.text("Form5.Label1");
    v.form.geoMap().draw();
    ASSERT_TRUE(v.form.geoMap().drawn());
    EXPECT_FALSE(v.form.map() == traced);
    EXPECT_TRUE(v.window.visible("Command1"));
    // Each cell's box in the colour of the unit the file's map gives it, in the terrain's light:
    // what is drawn is what the document says.
    const geomap::GeologicalMap laid = geomap::layMap(
        v.form.geoMap().document(), v.form.state().elevation,
        {geology::GridFrame::squareCells(50), std::nullopt, std::nullopt, true}, "map");
    const geomap::MapCells cells(laid, v.form.state().elevation,
                                 geology::GridFrame::squareCells(50));
    const std::vector<double> light =
        geomap::terrainShading(v.form.state().elevation, geology::GridFrame::squareCells(50));
    int upper = 0;
    for (int row = 5; row <= 195; row += 10) {
        for (int column = 5; column <= 195; column += 10) {
            const std::size_t unit = *cells.unitOf(column, row);
            upper += unit == 0;
            // The contacts and the attitude symbols are drawn in black over the boxes.
            const ui::Rgb pixel = v.form.map().pixel(2 * column, 2 * row);
            EXPECT_TRUE(pixel == ui::kBlack ||
                        pixel == geomap::shaded(laid.units()[unit].colour,
                                                light[geomap::MapCells::index(column, row)]))
                << column << "," << row;
        }
    }
    EXPECT_GT(upper, 20);
    EXPECT_LT(upper, 380);

    // 取り消し takes the map off, then the trace.
    v.form.command1Click();
    EXPECT_FALSE(v.form.geoMap().drawn());
    EXPECT_TRUE(v.form.map() == traced);
    EXPECT_TRUE(v.window.visible("Command1"));
    v.form.command1Click();
    EXPECT_TRUE(v.form.map() == untouched);
}

TEST(GeoMapWindow, ASectionDraggedOverTheMapIsStillTheSectionToolsToTakeOff) {
    ViewerHarness v;
    v.open(kGotemba);
    const ui::Canvas untouched = v.form.map();
    traceThePlane(v);
    addFirstContact(v);
    v.form.geoMap().draw();
    v.form.profileClick();
    fixture::drag(v, 20, 300, 380, 100);
    // The section shows the units: its bars in their colours.
    const ui::Canvas& section = *v.form.sectionPicture();
    const ui::Rgb upper = *v.form.geoMap().document().units[0].colour;
    const ui::Rgb lower = *v.form.geoMap().document().units[1].colour;
    int coloured = 0;
    for (int x = 0; x < section.width(); ++x) {
        for (int y = 0; y < section.height(); ++y) {
            coloured += section.pixel(x, y) == upper || section.pixel(x, y) == lower;
        }
    }
    EXPECT_GT(coloured, 1000);
    v.form.command1Click();       // the map
    v.form.form2Command2Click();  // the section line
    v.form.command1Click();       // the trace
    EXPECT_TRUE(v.form.map() == untouched);
}

TEST(GeoMapWindow, EntriesAreMovedEditedAndRemovedAsTheMapAllows) {
    ViewerHarness v;
    v.open(kGotemba);
    traceThePlane(v);
    addFirstContact(v);
    for (const char* answer : {"", "50", "SE"}) {
        v.window.inputAnswers.push_back(answer);
    }
    v.form.geoMap().addFault();
    const geomap::MapDocument& map = v.form.geoMap().document();
    ASSERT_EQ(map.faults.size(), 1u);
    EXPECT_EQ(map.faults[0].name, "F1");
    EXPECT_EQ(v.form.geoMap().entryLines()[0], "▶ 断層 F1　落差 50m、SE 側が落ちた");
    // Down past Upper: the fault moved before Upper was laid, and offsets only Lower's top.
    v.form.geoMap().moveDown();
    EXPECT_EQ(map.faults[0].after, "Lower");
    EXPECT_EQ(v.form.geoMap().chosen(), 1u);
    // Nothing goes below the lowest unit.
    v.form.geoMap().moveDown();
    EXPECT_EQ(v.window.messages.back().text, "最下位の地層より下には動かせません");
    EXPECT_EQ(map.faults[0].after, "Lower");
    v.form.geoMap().moveUp();
    EXPECT_EQ(map.faults[0].after, "");
    // A side along the fault's strike is refused, and the fault stays as it was.
    v.form.geoMap().previous();
    for (const char* answer : {"", "", "NE"}) {
        v.window.inputAnswers.push_back(answer);
    }
    v.form.geoMap().edit();
    EXPECT_NE(v.window.messages.back().text.find("faults[0]（F1）: down:"), std::string::npos)
        << v.window.messages.back().text;
    EXPECT_EQ(map.faults[0].down, "SE");
    v.form.geoMap().remove();
    EXPECT_TRUE(map.faults.empty());
    // Renaming a unit renames its base; its base may be an unconformity.
    for (const char* answer : {"Top", ""}) {
        v.window.inputAnswers.push_back(answer);
    }
    v.window.messageAnswers.push_back(ui::kYes);
    v.form.geoMap().edit();
    EXPECT_EQ(map.units[0].name, "Top");
    EXPECT_EQ(map.contacts[0].baseOf, "Top");
    EXPECT_TRUE(map.contacts[0].unconformity);
    // A second contact below Top: Top's base is the new plane, the old one the new unit's.
    traceThePlane(v, {260, 300, 300, 300, 280, 340, 70});
    for (const char* answer : {"Middle", "", "Top"}) {
        v.window.inputAnswers.push_back(answer);
    }
    v.form.geoMap().addContact();
    ASSERT_EQ(map.units.size(), 3u);
    EXPECT_EQ(map.units[1].name, "Middle");
    EXPECT_EQ(map.contacts[0].baseOf, "Middle");
    EXPECT_EQ(map.contacts[1].baseOf, "Top");
    // The plane the outcrop tool traced, whose fixed decimals make it not quite 20 degrees.
    EXPECT_TRUE(map.contacts[1].plane.dip.starts_with("20.00")) << map.contacts[1].plane.dip;
}

TEST(GeoMapWindow, TheSavedFileIsTheMapDrawnAndAnotherSheetAsksBeforeDroppingIt) {
    const fs::path folder = fixture::freshFolder("geomap-window-file");
    ViewerHarness v;
    v.open(kGotemba);
    traceThePlane(v);
    addFirstContact(v);
    v.form.geoMap().draw();
    const ui::Canvas drawn = v.form.map();
    EXPECT_TRUE(v.form.geoMap().unsaved());
    // Another sheet: the question, and No keeps the map and the sheet.
    v.window.openDialogAnswers.push_back(kNeighbour.string());
    v.window.messageAnswers.push_back(ui::kOk);
    v.window.messageAnswers.push_back(ui::kNo);
    v.form.fopenClick();
    EXPECT_EQ(v.window.messages.back().text,
              "地質図は保存されていません。地質図を捨てて別の数値地図を開きますか?");
    EXPECT_EQ(v.form.state().sheetInUsePath, kGotemba.string());
    EXPECT_EQ(v.form.geoMap().document().units.size(), 2u);

    v.window.saveDialogAnswers.push_back((folder / "gotemba.json").string());
    v.form.geoMap().saveFile();
    EXPECT_FALSE(v.form.geoMap().unsaved());
    const geomap::MapDocument saved = geomap::readMapFile(folder / "gotemba.json");
    EXPECT_TRUE(fs::equivalent(geomap::sheetOf(folder / "gotemba.json", saved), kGotemba));

    // Saved, another sheet drops it without a question; opened again it draws the same map.
    v.open(kNeighbour);
    EXPECT_TRUE(v.form.geoMap().document().units.empty());
    v.window.openDialogAnswers.push_back((folder / "gotemba.json").string());
    v.window.messageAnswers.push_back(ui::kYes);  // open the map's own sheet
    v.form.geoMap().openFile();
    EXPECT_EQ(v.form.state().sheetInUsePath, kGotemba.string());
    ASSERT_TRUE(v.form.geoMap().drawn());
    // The trace is not there now: the map is drawn over the sheet's first tint map, and each
    // cell of the geological map is as it was.
    for (int row = 1; row <= 200; row += 3) {
        for (int column = 1; column <= 200; column += 3) {
            EXPECT_EQ(v.form.map().pixel(2 * column, 2 * row), drawn.pixel(2 * column, 2 * row))
                << column << "," << row;
        }
    }
}

TEST(GeoMapWindow, TheCursorReadsTheDepthOfTheChosenContact) {
    ViewerHarness v;
    v.open(kGotemba);
    traceThePlane(v);
    addFirstContact(v);
    v.form.geoMap().draw();
    v.form.picture1MouseMove(0, 300, 300);
    EXPECT_TRUE(v.window.text("Form5.Text1").starts_with("Upperの基底の深度 "))
        << v.window.text("Form5.Text1");
    // Chosen the lowest unit, which has no base, nothing is read.
    v.form.geoMap().next();
    v.form.picture1MouseMove(0, 300, 300);
    EXPECT_EQ(v.window.text("Form5.Text1"), "");
}

TEST(GeoMapWindow, TheGuidesMapIsDrawnAsItWasRecorded) {
    // The guide's example laid on the window's square cells over the first tint map: the
    // drawing's numeric rules (the terrain's light, the lines, the ticks and symbols) pinned by a
    // checksum, so that no faster way of drawing changes a pixel unnoticed. A deliberate change
    // of the drawing records it anew here.
    ViewerHarness v;
    v.open(kGotemba);
    const std::string guide = fixture::bytesOf(fs::path(TOLMAR_TESTS_SOURCE) / "../docs/geomap.md");
    const std::size_t start = guide.find("```json\n", guide.find("## A full example"));
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = guide.find("```", start + 8);
    const geomap::MapDocument map =
        geomap::parseMapText(guide.substr(start + 8, end - start - 8), "example");
    const geomap::GeologicalMap laid =
        geomap::layMap(map, v.form.state().elevation,
                       {geology::GridFrame::squareCells(50), std::nullopt,
                        geo::extentOfSheet(v.form.headerInUse()), true},
                       "example");
    ui::Canvas picture = v.form.map();
    geomap::paintMap(picture, laid,
                     geomap::drawingOf(laid, v.form.state().elevation,
                                       geology::GridFrame::squareCells(50), {50, 50}));
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(picture.data()),
                           static_cast<uInt>(picture.width() * picture.height() * 4));
    EXPECT_EQ(crc, 0xfb563d27u) << std::hex << crc;
}

}  // namespace
