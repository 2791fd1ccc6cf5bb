/*
 * Checks the vertical section drawn as an SVG figure, by both ways of making one: memtool's
 * section command and the SVG button of the viewer's section window. Figures are saved to a
 * folder, read back through readSectionFigure and compared with the arguments given, the CSV
 * printed beside them, the window's own state or each other. Where a test drives the window the
 * order matters: open a sheet, trace a plane, lay beds on it, choose the section tool, drag the
 * line, then save. Positions are map pixels, two to a cell, so pixel 210 lies in row 105.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>

#include "geology/AttitudeNotation.h"
#include "maps/BedColours.h"
#include "memtool/Cli.h"
#include "profiles/SectionLine.h"
#include "support/ChildProcess.h"
#include "support/MemtoolInProcess.h"
#include "support/MouseScript.h"
#include "support/PlanDrawing.h"
#include "support/SectionFigureXml.h"
#include "support/SheetFixture.h"
#include "ui/PngFile.h"

namespace {

namespace fs = std::filesystem;

// Both sheets are found under the samples folder compiled in as TOLMAR_SAMPLES. The place of the
// first on the ground is known, so its figures carry latitudes and longitudes; the place of the
// enlarged one is not.
const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";
const fs::path kCrater = fs::path(TOLMAR_SAMPLES) / "enlarged/523877_crater.mem";

using Outcome = fixture::MemtoolOutcome;
using fixture::bytesOf;
using fixture::readSectionFigure;
using fixture::runMemtool;

// The rows of a section's CSV below its heading, split at the commas.
std::vector<std::vector<std::string>> csvRows(const std::string& csv) {
    // Callers pick fields by position: 1 and 2 are the cell, 6 the plane's height and 7 the bed,
    // the last two being there only when a plane or beds were asked for. The first getline drops
    // the heading.
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, ',');) {
            fields.push_back(field);
        }
        // getline yields no field after a final comma, since nothing is left to read. A sample in
        // no bed ends in such a comma, and without the empty field added here its row would stop
        // at index 6 and row[7] would run past the end. back() relies on there being no blank row.
        if (line.back() == ',') {
            fields.emplace_back();
        }
        rows.push_back(fields);
    }
    return rows;
}

// A colour as SVG writes it.
std::string svgColour(ui::Rgb colour) {
    // The hash, six digits and the closing zero just fill the buffer, so a colour must fit in six
    // hex digits. The padding matters: 255 becomes #0000ff, which can then be matched as text
    // against a fill read from the figure.
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour));
    return text;
}

// Lays a sequence through the window's menu entry, as typed into its dialog.
void layBeds(fixture::ViewerHarness& viewer, const char* thicknesses, bool upward) {
    // Both answers are queued before the click, because its handler asks for them while it runs:
    // the thicknesses as text, then yes for beds above the plane or no for beds below it. Callers
    // trace the plane first, as the beds are laid on it.
    viewer.window.inputAnswers.push_back(thicknesses);
    viewer.window.messageAnswers.push_back(upward ? ui::kYes : ui::kNo);
    viewer.form.bedsClick();
}

// Saves the window's section figure as `file` through its SVG button.
void saveWindowFigure(fixture::ViewerHarness& viewer, const fs::path& file) {
    // The path too has to be queued before the click that asks for it. Callers have dragged a line
    // out by then, so that there is a section to save.
    viewer.window.saveDialogAsTyped = true;
    viewer.window.saveDialogAnswers.push_back(file.string());
    viewer.form.form2Command5Click();
}

// Both cases draw the same line straight across the sheet and write the same s.svg in turn, so
// each figure is read before the next run replaces it. Axes, ends and scale are checked alike; the
// plane's line and its two statements must appear only where a plane was asked for.
TEST(SectionFigure, AReportFigureWithTrueAxesTheEndsAndThePlane) {
    const fs::path folder = fixture::freshFolder("section-figure");
    struct Case {
        const char* label;
        std::vector<std::string> options;
        double exaggeration;
        bool plane;
    };
    const Case cases[] = {
        {"plain", {}, 1, false},
        {"exaggerated, with a plane",
         {"--exaggeration", "2.5", "--at", "150,210", "--strike", "N18E", "--dip", "10E"},
         2.5,
         true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{
            "section", kGotemba.string(), "--from", "0,200",
            "--to",    "400,200",         "--svg",  (folder / "s.svg").string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        Outcome run = runMemtool(arguments);
        ASSERT_EQ(run.status, 0) << c.label << ": " << run.err;
        const fixture::SectionFigure figure = readSectionFigure(folder / "s.svg");
        ASSERT_TRUE(figure.wellFormed) << c.label;
        for (const char* label :
             {"distance (km)", "elevation (m)", "御殿場", "0", "10", "1000", "A", "B"}) {
            EXPECT_EQ(figure.byContent.count(label) > 0, true) << c.label << ": " << label;
        }
        // Streaming the double gives its short form, "1" or "2.5", and the figure must write the
        // number the same way, without a "1.0".
        std::ostringstream stated;
        stated << "vertical exaggeration ×" << c.exaggeration;
        EXPECT_EQ(figure.byContent.count(stated.str()), 1u) << c.label;
        EXPECT_EQ(figure.byContent.count("A: 35.29167° N, 138.87500° E (Tokyo), x 0, y 200"), 1u)
            << c.label;
        EXPECT_EQ(figure.byContent.count("B: 35.29167° N, 139.00000° E (Tokyo), x 400, y 200"), 1u)
            << c.label;
        // On the ground the line is sampled at both its ends.
        EXPECT_EQ(figure.terrain.size(), 201u) << c.label;
        EXPECT_EQ(!figure.plane.empty(), c.plane) << c.label;
        // Beneath: the bearing, and with the plane its attitude as typed and its apparent dip.
        const std::vector<std::string> statements = figure.statements();
        ASSERT_EQ(statements.size(), c.plane ? 3u : 1u) << c.label;
        // rfind with position 0 can match only at the start, so this asks whether the statement
        // begins with these words. The line runs about due east, a bearing near 090, hence the
        // leading 0; the later digits are left open.
        EXPECT_EQ(statements[0].rfind("bearing A→B 0", 0), 0u) << statements[0];
        if (c.plane) {
            EXPECT_EQ(statements[1], "plane: strike N18°E, dip 10°SE");
            // The line heads about 90° and the plane dips 10° towards 108°, a right angle from its
            // strike of 18°. The dip seen along the line is atan(tan 10° × cos 18°), about 9.5°,
            // and as the line runs with the dip rather than against it, the plane sinks towards B.
            EXPECT_EQ(statements[2].rfind("apparent dip 9.", 0), 0u) << statements[2];
            EXPECT_NE(statements[2].find("down towards B"), std::string::npos) << statements[2];
        }

        // The exaggeration is true: a metre up is that many times a metre along, as the tick
        // labels stand.
        const auto heights = figure.heightLabels();
        // The labels are searched by value, since their order in the file is not part of the
        // check. Either search may come back with end(), which is why both are asserted before
        // they are read.
        const auto zero = std::find_if(heights.begin(), heights.end(),
                                       [](const auto& label) { return label.first == 0; });
        const auto thousand = std::find_if(heights.begin(), heights.end(),
                                           [](const auto& label) { return label.first == 1000; });
        ASSERT_TRUE(zero != heights.end() && thousand != heights.end()) << c.label;
        // SVG's y grows downwards, so the 0 m label has the larger y and the difference is
        // positive. The two labels are a kilometre apart in height, so dividing by the pixels of a
        // kilometre along gives the exaggeration itself.
        const double perKilometreUp = zero->second - thousand->second;
        EXPECT_NEAR(perKilometreUp / figure.pixelsPerKilometre(), c.exaggeration, 0.01) << c.label;
    }
}

// The same line is run without and with a plane, and the plane may only append a column to each
// row. The reference point 150,210 lies on the line: halved, it is column 75, row 105, which is
// sample 75 of a line starting at column 0. There the plane must stand at the ground's own height,
// 1272 m.
TEST(SectionFigure, TheCsvGainsThePlaneWhichMeetsTheGroundAtTheReferencePoint) {
    Outcome plain = runMemtool(
        {"section", kGotemba.string(), "--from", "0,210", "--to", "400,210", "--nominal-cells"});
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(plain.out.substr(0, plain.out.find('\n')),
              "sample,column,row,distance_m,elevation_m,no_data");
    Outcome withPlane =
        runMemtool({"section", kGotemba.string(), "--from", "0,210", "--to", "400,210", "--at",
                    "150,210", "--strike", "N18E", "--dip", "10E", "--nominal-cells"});
    ASSERT_EQ(withPlane.status, 0) << withPlane.err;
    std::istringstream rows(withPlane.out);
    std::string row;
    std::getline(rows, row);
    EXPECT_EQ(row, "sample,column,row,distance_m,elevation_m,no_data,plane_m");
    // Starts false so that the test also fails when no row begins with 75,75,105, rather than
    // passing because nothing was compared.
    bool metAtTheReference = false;
    std::istringstream plainRows(plain.out);
    std::string plainRow;
    std::getline(plainRows, plainRow);
    while (std::getline(rows, row) && std::getline(plainRows, plainRow)) {
        // The columns of the plain section, then the plane.
        EXPECT_EQ(row.substr(0, row.rfind(',')), plainRow);
        if (row.rfind("75,75,105,", 0) == 0) {
            // The plane is written with two decimals and the ground as a whole number, so the one
            // height is looked for in two spellings. The commas around 1272 keep the second search
            // from matching the plane's own field, which ends the row.
            metAtTheReference = row.substr(row.rfind(',') + 1) == "1272.00" &&
                                row.find(",1272,") != std::string::npos;
        }
    }
    EXPECT_TRUE(metAtTheReference) << withPlane.out.substr(0, 400);
}

// The window saves its picture as it shows it, and its section as a figure: the window's own
// samples, in the window's language (Japanese without a translator), on the ground.
TEST(SectionFigure, TheSectionWindowSavesItsPictureAndItsFigure) {
    const fs::path folder = fixture::freshFolder("section-window");
    fixture::ViewerHarness viewer;
    viewer.open(kGotemba);
    viewer.form.profileClick();
    fixture::drag(viewer, 0, 200, 400, 200);
    viewer.window.saveDialogAsTyped = true;
    // Three names answer the three clicks below, in order. The first has no extension and must
    // become a .bmp, the second asks for a PNG by its ending, and the third goes to the figure's
    // button and must gain .svg.
    viewer.window.saveDialogAnswers = {(folder / "section").string(),
                                       (folder / "section.png").string(),
                                       (folder / "figure").string()};
    viewer.form.form2Command4Click();
    viewer.form.form2Command4Click();
    viewer.form.form2Command5Click();
    ASSERT_TRUE(fs::exists(folder / "section.bmp"));
    const fs::path expectedPng = folder / "expected.png";
    // The expected files are written straight from the picture the form holds, so equal bytes show
    // that the button saved that very picture. Comparing inside EXPECT_TRUE keeps a mismatch from
    // printing two whole files.
    ui::savePng(*viewer.form.sectionPicture(), expectedPng);
    EXPECT_TRUE(bytesOf(folder / "section.png") == bytesOf(expectedPng));
    const fs::path expected = folder / "expected.bmp";
    viewer.form.sectionPicture()->saveBmp(expected);
    EXPECT_TRUE(bytesOf(folder / "section.bmp") == bytesOf(expected));

    const fixture::SectionFigure figure = readSectionFigure(folder / "figure.svg");
    ASSERT_TRUE(figure.wellFormed);
    // 400 pixels at two a cell make 200 samples. memtool's figure on the ground has 201 for the
    // same line, because it samples the far end as well.
    EXPECT_EQ(figure.terrain.size(), 200u);  // one a cell, from the drag's start
    for (const char* label : {"距離 (km)", "標高 (m)", "垂直誇張 1倍", "御殿場", "A", "B",
                              "A: 北緯35.29167°、東経138.87500°（Tokyo）、x 0, y 200"}) {
        EXPECT_EQ(figure.byContent.count(label), 1u) << label;
    }
    ASSERT_EQ(figure.statements().size(), 1u);
    EXPECT_EQ(figure.statements()[0].rfind("A→Bの方位 0", 0), 0u) << figure.statements()[0];
    EXPECT_NE(figure.statements()[0].find("真北から"), std::string::npos);
}

// An enlarged sheet whose window is not known has no place on the ground: its figure measures
// the window's square 10 m cells and says so.
TEST(SectionFigure, AnEnlargedSheetOfUnknownPlaceIsMeasuredOnSquareCellsAndSaysSo) {
    const fs::path folder = fixture::freshFolder("section-unknown-place");
    fixture::ViewerHarness viewer(viewer::tolmar2Params);
    viewer.open(kCrater);
    viewer.form.profileClick();
    fixture::drag(viewer, 0, 100, 400, 100);
    saveWindowFigure(viewer, folder / "figure.svg");
    const fixture::SectionFigure figure = readSectionFigure(folder / "figure.svg");
    ASSERT_TRUE(figure.wellFormed);
    EXPECT_NEAR(figure.plotWidth / figure.pixelsPerKilometre(), 2.0, 1e-4);  // 200 cells of 10 m
    // Without a place on the ground there is no true north to measure from, so the bearing is
    // taken clockwise from the top of the map, where a line to the right is exactly 090.0°. The
    // ends are named by their pixels alone.
    const std::vector<std::string> statements = figure.statements();
    ASSERT_EQ(statements.size(), 2u);
    EXPECT_EQ(statements[0], "A→Bの方位 090.0°（地図の上から時計回り）");
    EXPECT_EQ(statements[1],
              "数値地図の位置がわからないので、距離と方位は10 m四方のセルで測っています");
    EXPECT_EQ(figure.byContent.count("A: x 0, y 100（地図の画素）"), 1u);
}

// Where the plane passes below the sea the figure draws it below the 0 m line, on the ground,
// on the window's square cells (whose CSV keeps the window's 0 m there) and from the window.
TEST(SectionFigure, ThePlaneBelowTheSeaIsDrawnBelowTheSeaLevel) {
    const fs::path folder = fixture::freshFolder("section-below-sea");
    // The plane passes through the middle of the line and falls eastwards. On 50 m cells the half
    // towards B is 100 cells or 5000 m long, over which a 30° dip drops about 2890 m, enough to
    // take the plane well below the sea.
    const std::vector<std::string> line{
        "section", kGotemba.string(), "--from",   "0,200", "--to",  "400,200",
        "--at",    "200,200",         "--strike", "NS",    "--dip", "30E"};
    // Each vertex of the plane's line against the sea-level line, by the height the CSV gives.
    auto expectSides = [](const fixture::SectionFigure& figure, const std::vector<double>& heights,
                          const std::string& label) {
        // An ASSERT here leaves only the lambda; the test itself goes on to its next figure.
        // Heights within a metre of 0 are passed over, as their vertices may fall on the line
        // itself, and a larger y means lower on the drawing. The closing count makes sure that the
        // plane really did go under.
        ASSERT_TRUE(figure.seaLevel) << label;
        ASSERT_EQ(figure.plane.size(), heights.size()) << label;
        int below = 0;
        for (std::size_t k = 0; k < heights.size(); ++k) {
            if (heights[k] < -1) {
                EXPECT_GT(figure.plane[k].second, *figure.seaLevel) << label << " " << k;
                ++below;
            } else if (heights[k] > 1) {
                EXPECT_LT(figure.plane[k].second, *figure.seaLevel) << label << " " << k;
            }
        }
        EXPECT_GT(below, 20) << label;
    };

    std::vector<std::string> ground = line;
    ground.insert(ground.end(), {"--svg", (folder / "ground.svg").string()});
    const Outcome onGround = runMemtool(ground);
    ASSERT_EQ(onGround.status, 0) << onGround.err;
    std::vector<double> groundHeights;
    // Field 6 is plane_m. stod throws on an empty field, so every sample on the ground must have a
    // height here, and the list then pairs with the figure's vertices one to one.
    for (const auto& row : csvRows(onGround.out)) {
        groundHeights.push_back(std::stod(row[6]));  // written as they are, below 0 too
    }
    expectSides(readSectionFigure(folder / "ground.svg"), groundHeights, "on the ground");

    std::vector<std::string> nominal = line;
    nominal.insert(nominal.end(), {"--svg", (folder / "nominal.svg").string(), "--nominal-cells"});
    const Outcome onSquares = runMemtool(nominal);
    ASSERT_EQ(onSquares.status, 0) << onSquares.err;
    const auto rows = csvRows(onSquares.out);
    const fixture::SectionFigure squares = readSectionFigure(folder / "nominal.svg");
    ASSERT_TRUE(squares.seaLevel);
    ASSERT_GE(squares.statements().size(), 2u);
    EXPECT_EQ(squares.statements()[1],
              "distances and bearing measured on the windows' square 50 m cells");
    ASSERT_EQ(squares.plane.size(), rows.size());
    // The window's samples: the off-sheet column 0 first, where the plane has no height.
    for (std::size_t k = 1; k < rows.size(); ++k) {
        // This holds both ways: a row reading 0.00 must have its vertex below the sea line, though
        // the number no longer tells how far, and a row with any other height must not.
        EXPECT_EQ(rows[k][6] == "0.00", squares.plane[k].second > *squares.seaLevel) << k;
    }

    fixture::ViewerHarness viewer;
    viewer.open(kGotemba);
    fixture::tracePlane(viewer, 200, 200, 30, geology::kQuarterTurn);
    viewer.form.profileClick();
    fixture::drag(viewer, 0, 200, 400, 200);
    saveWindowFigure(viewer, folder / "window.svg");
    // The samples are worked out again from the four coordinates of the drag, so that entry i is
    // the cell of vertex i. planeHeights keeps heights under the sea as negative numbers, which
    // expectSides needs to tell the sides apart.
    const profiles::SectionLine drawn = profiles::sectionLineOf(0, 200, 400, 200);
    std::vector<double> traced;
    for (int i = 0; i < drawn.sampleCount; ++i) {
        const profiles::SampleCell cell = profiles::sampleCell(drawn, i);
        traced.push_back(viewer.form.state().planeHeights.at(cell.column, cell.row));
    }
    expectSides(readSectionFigure(folder / "window.svg"), traced, "from the window");
}

// However flat the ground and whatever the exaggeration, the height axis has a few labels, each
// clear of the next.
TEST(SectionFigure, TheHeightLabelsStandApartOnFlatGround) {
    const fs::path folder = fixture::freshFolder("section-flat");
    std::vector<fs::path> sheets{kGotemba};
    // Level sheets have no relief from which an axis could take its range, and at 0 m the ground
    // lies on the sea line too. tenths counts in tenths of a metre, so 1500 m goes in as 15000.
    // With the real sheet, four sheets at three exaggerations give twelve figures.
    for (int metres : {0, 120, 1500}) {
        fixture::SheetBuilder level;
        level.field = [metres](int, int) { return fixture::tenths(metres * 10); };
        sheets.push_back(level.writeTo(folder / ("level" + std::to_string(metres) + ".mem")));
    }
    for (const fs::path& sheet : sheets) {
        for (const char* exaggeration : {"1", "7.5", "1000"}) {
            const std::string label = sheet.filename().string() + " ×" + exaggeration;
            const Outcome run =
                runMemtool({"section", sheet.string(), "--from", "0,200", "--to", "400,200",
                            "--svg", (folder / "s.svg").string(), "--exaggeration", exaggeration});
            ASSERT_EQ(run.status, 0) << label << ": " << run.err;
            auto labels = readSectionFigure(folder / "s.svg").heightLabels();
            // Sorted by y, neighbours in the list are neighbours on the axis, so checking each gap
            // to the one before is enough to show that no two labels overlap.
            std::sort(labels.begin(), labels.end(),
                      [](const auto& a, const auto& b) { return a.second < b.second; });
            EXPECT_GE(labels.size(), 3u) << label;
            EXPECT_LE(labels.size(), 12u) << label;
            for (std::size_t k = 1; k < labels.size(); ++k) {
                EXPECT_GE(labels[k].second - labels[k - 1].second, 12) << label;  // a line's height
            }
        }
    }
}

// The beds laid on the plane fill the ground between their faces in the colours the window's
// section paints them, bed 1 next to the plane either way; the CSV names the bed of each
// sample's ground as the window measures it.
TEST(SectionFigure, TheBedsTakeTheWindowsColours) {
    const fs::path folder = fixture::freshFolder("section-beds");
    fixture::ViewerHarness viewer;
    viewer.open(kGotemba);
    fixture::tracePlane(viewer, 200, 200, 30, geology::kQuarterTurn);
    layBeds(viewer, "200, 350, 500", true);
    viewer.form.profileClick();
    fixture::drag(viewer, 0, 200, 400, 200);
    const ui::Canvas& picture = *viewer.form.sectionPicture();
    // Every pixel is read, since a thin bed may show in only a few. The set also holds the
    // background and whatever else is painted, so a fill is only asked to be among these colours.
    std::set<std::string> painted;
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            painted.insert(svgColour(picture.pixel(x, y)));
        }
    }
    saveWindowFigure(viewer, folder / "window.svg");
    const std::vector<std::string> window = readSectionFigure(folder / "window.svg").bedFills;
    ASSERT_EQ(window.size(), 3u);
    // A set drops repeats, so a size of 3 means that no two beds share a colour.
    EXPECT_EQ(std::set<std::string>(window.begin(), window.end()).size(), 3u);
    for (const std::string& fill : window) {
        EXPECT_EQ(painted.count(fill), 1u) << fill << " is not among the section's colours";
    }

    const std::vector<std::string> plane{
        "section", kGotemba.string(), "--from", "0,200", "--to", "400,200", "--at",
        "200,200", "--strike",        "NS",     "--dip", "30E",  "--beds",  "200,350,500"};
    // The fills are compared as lists, so their order counts as well as their colours. Turning the
    // option into a std::string compares the text; two bare literals would compare addresses.
    for (const char* way : {"up", "down"}) {
        std::vector<std::string> arguments = plane;
        arguments.insert(arguments.end(), {"--svg", (folder / "memtool.svg").string()});
        if (way == std::string("down")) {
            arguments.push_back("--beds-downward");
        }
        ASSERT_EQ(runMemtool(arguments).status, 0) << way;
        EXPECT_EQ(readSectionFigure(folder / "memtool.svg").bedFills, window) << way;
    }

    // Without --beds-downward the beds go up, as layBeds laid them in the viewer, and with nominal
    // cells memtool reads the window's own cells. Only so can bedOfCell give the expected answer
    // for each row.
    std::vector<std::string> nominal = plane;
    nominal.push_back("--nominal-cells");
    const Outcome squares = runMemtool(nominal);
    ASSERT_EQ(squares.status, 0) << squares.err;
    EXPECT_EQ(squares.out.substr(0, squares.out.find('\n')),
              "sample,column,row,distance_m,elevation_m,no_data,plane_m,bed");
    int inBeds = 0;
    for (const auto& row : csvRows(squares.out)) {
        const int column = std::stoi(row[1]), cellRow = std::stoi(row[2]);
        // Column 0 lies off the sheet, so there is no cell to ask the window about.
        if (column < 1) {
            continue;
        }
        const std::optional<int> bed = viewer.form.bedOfCell(column, cellRow);
        EXPECT_EQ(row[7], bed ? std::to_string(*bed) : "") << "column " << column;
        inBeds += bed ? 1 : 0;
    }
    // Rows in no bed are empty on both sides and would agree even if no bed were ever named, so a
    // few samples must really lie in one.
    EXPECT_GT(inBeds, 5);
}

// memtool's figure speaks English unless asked for Japanese; what it prints and what it says
// stay English.
TEST(SectionFigure, TheFigureSpeaksTheLanguageAskedFor) {
    const fs::path folder = fixture::freshFolder("section-language");
    const std::vector<std::string> line{
        "section", kGotemba.string(), "--from",   "0,200", "--to",  "400,200",
        "--at",    "150,210",         "--strike", "N18E",  "--dip", "10E"};
    std::map<std::string, Outcome> runs;
    for (const char* language : {"", "en", "ja"}) {
        // Each run writes a figure of its own name, as the figures are compared with one another
        // afterwards. When no language is given, --lang is left out altogether, which must give
        // the same bytes as asking for English.
        std::vector<std::string> arguments = line;
        arguments.insert(arguments.end(),
                         {"--svg", (folder / (std::string(language) + "figure.svg")).string()});
        if (*language) {
            arguments.insert(arguments.end(), {"--lang", language});
        }
        runs[language] = runMemtool(arguments);
        ASSERT_EQ(runs[language].status, 0) << language << ": " << runs[language].err;
    }
    EXPECT_EQ(bytesOf(folder / "figure.svg"), bytesOf(folder / "enfigure.svg"));
    EXPECT_EQ(runs[""].out, runs["ja"].out);
    const fixture::SectionFigure english = readSectionFigure(folder / "enfigure.svg");
    const fixture::SectionFigure japanese = readSectionFigure(folder / "jafigure.svg");
    for (const char* label :
         {"distance (km)", "elevation (m)", "vertical exaggeration ×1", "- - - the plane"}) {
        EXPECT_EQ(english.byContent.count(label), 1u) << label;
    }
    for (const char* label : {"距離 (km)", "標高 (m)", "垂直誇張 1倍", "- - - 面",
                              "A: 北緯35.29167°、東経138.87500°（Tokyo）、x 0, y 200"}) {
        EXPECT_EQ(japanese.byContent.count(label), 1u) << label;
    }
    ASSERT_EQ(japanese.statements().size(), 3u);
    EXPECT_EQ(japanese.statements()[1], "面：走向 N18°E、傾斜 10°SE");
    EXPECT_EQ(japanese.statements()[2].rfind("視傾斜 9.", 0), 0u) << japanese.statements()[2];
    EXPECT_NE(japanese.statements()[2].find("（Bの方へ下がる）"), std::string::npos);

    // The folder "none" is never made, so the figure cannot be opened for writing. That is a
    // failure of the run, status 1, unlike the status 2 of mistaken arguments, and its message is
    // English even with --lang ja.
    std::vector<std::string> unwritable = line;
    unwritable.insert(unwritable.end(),
                      {"--svg", (folder / "none" / "s.svg").string(), "--lang", "ja"});
    const Outcome failed = runMemtool(unwritable);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err.find("Could not write"), std::string::npos) << failed.err;
}

// At either end of the exaggeration's range, on level ground and on a mountain, along the
// map's edge and its diagonal, the real program draws a figure of modest size within a modest
// memory limit: no plot grows without end.
TEST(SectionFigure, EitherEndOfTheExaggerationsRangeGivesAModestFigure) {
    const fs::path folder = fixture::freshFolder("section-range");
    fixture::SheetBuilder level;
    // 120 tenths make level ground at 12 m, so at exaggeration 1 the ground has next to no height
    // to draw, while the real mountain at 1000 is the other extreme.
    level.field = [](int, int) { return fixture::tenths(120); };
    level.writeTo(folder / "level.mem");
    for (const fs::path& sheet : {folder / "level.mem", kGotemba}) {
        for (const char* end : {"400,0", "400,400"}) {
            for (const char* exaggeration : {"1", "1000"}) {
                const fs::path svg = folder / "s.svg";
                // This runs the built program as a process of its own. The limit is set in the
                // hook handed to runProgram, because RLIMIT_AS set in the test would bind the test
                // program and all that runs in it afterwards.
                fixture::ProgramRun run = fixture::runProgram(
                    {MEMTOOL_PROGRAM, "section", sheet.string(), "--from", "0,0", "--to", end,
                     "--svg", svg.string(), "--exaggeration", exaggeration},
                    folder, [] {
#ifndef __SANITIZE_ADDRESS__  // whose shadow memory alone takes more address space
                        // 256 shifted left by 20 is 268,435,456 bytes, 256 MiB, given as both the
                        // soft and the hard limit so that the program cannot raise it again
                        // without privilege.
                        rlimit limit{256u << 20, 256u << 20};
                        setrlimit(RLIMIT_AS, &limit);
#endif
                    });
                ASSERT_EQ(run.end.exitStatus, 0) << run.end.describe() << run.err;
                EXPECT_TRUE(readSectionFigure(svg).wellFormed);
                EXPECT_LT(fs::file_size(svg), 8'000'000u) << sheet << " " << exaggeration;
            }
        }
    }
}

// Each case holds one mistake, and each must end with status 2 and a message naming it. The first
// line moves one pixel each way, half a cell, which leaves nothing to sample. A plane needs its
// point, strike and dip together, and beds need a plane.
TEST(SectionFigure, MistakesAreToldAndWriteNothing) {
    const fs::path folder = fixture::freshFolder("section-mistakes");
    const std::string svg = (folder / "s.svg").string();
    struct Case {
        std::vector<std::string> options;
        const char* message;
    };
    const Case cases[] = {
        {{"--from", "10,10", "--to", "11,11", "--svg", svg}, "no samples"},
        {{"--from", "0,0", "--to", "400,0", "--svg", svg, "--at", "10,10"}, "go together"},
        {{"--from", "0,0", "--to", "400,0", "--svg", (folder / "s.png").string()}, "end in .svg"},
        {{"--from", "0,0", "--to", "400,0", "--svg", svg, "--exaggeration", "0"}, "--exaggeration"},
        {{"--from", "0,0", "--to", "400,0", "--svg", svg, "--beds", "20,35"}, "laid on a plane"},
        {{"--from", "0,0", "--to", "400,0", "--svg", svg, "--at", "10,10", "--strike", "NS",
          "--dip", "30E", "--beds", "20,-35"},
         "--beds"},
        {{"--from", "0,0", "--to", "400,0", "--svg", svg, "--lang", "fr"}, "--lang"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"section", kGotemba.string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        Outcome run = runMemtool(arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The folder starts fresh and no case may write s.svg, so a file found here was left by
        // this case or, if that one failed as well, by an earlier one.
        EXPECT_FALSE(fs::exists(svg)) << c.message;
    }
}

}  // namespace
