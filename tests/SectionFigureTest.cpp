#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "memtool/Cli.h"
#include "support/ChildProcess.h"
#include "support/MemtoolInProcess.h"
#include "support/MouseScript.h"
#include "support/SheetFixture.h"
#include "ui/PngFile.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";

using Outcome = fixture::MemtoolOutcome;
using fixture::runMemtool;

using fixture::bytesOf;

// The figure as an XML reader sees it: its texts with their positions, and its lines.
struct Figure {
    bool wellFormed = false;
    std::multimap<std::string, std::pair<double, double>> texts;  // content -> x, y
    int terrainPoints = 0;
    bool hasPlane = false;
};

Figure readFigure(const fs::path& file) {
    Figure figure;
    std::string bytes = bytesOf(file);
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "figure.svg",
                                  nullptr, XML_PARSE_NONET);
    if (!doc) {
        return figure;
    }
    figure.wellFormed = true;
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    xmlXPathRegisterNs(context, BAD_CAST "s", BAD_CAST "http://www.w3.org/2000/svg");
    auto each = [&](const char* path, auto visit) {
        xmlXPathObjectPtr found = xmlXPathEvalExpression(BAD_CAST path, context);
        for (int k = 0; found->nodesetval && k < found->nodesetval->nodeNr; ++k) {
            visit(found->nodesetval->nodeTab[k]);
        }
        xmlXPathFreeObject(found);
    };
    auto attribute = [](xmlNodePtr node, const char* name) {
        xmlChar* value = xmlGetProp(node, BAD_CAST name);
        std::string text = value ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
        return text;
    };
    each("//s:text", [&](xmlNodePtr node) {
        xmlChar* content = xmlNodeGetContent(node);
        figure.texts.emplace(
            reinterpret_cast<const char*>(content),
            std::pair{std::stod(attribute(node, "x")), std::stod(attribute(node, "y"))});
        xmlFree(content);
    });
    each("//s:polyline[@class='terrain']", [&](xmlNodePtr node) {
        std::istringstream points(attribute(node, "points"));
        std::string point;
        while (points >> point) {
            ++figure.terrainPoints;
        }
    });
    each("//s:polyline[@class='plane']", [&](xmlNodePtr) { figure.hasPlane = true; });
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
    return figure;
}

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
        Figure figure = readFigure(folder / "s.svg");
        ASSERT_TRUE(figure.wellFormed) << c.label;
        for (const char* label :
             {"distance (km)", "elevation (m)", "御殿場", "0", "10", "1000", "A", "B"}) {
            EXPECT_EQ(figure.texts.count(label) > 0, true) << c.label << ": " << label;
        }
        std::ostringstream stated;
        stated << "vertical exaggeration ×" << c.exaggeration;
        EXPECT_EQ(figure.texts.count(stated.str()), 1u) << c.label;
        EXPECT_EQ(figure.texts.count("A: 35.29167° N, 138.87500° E (Tokyo), x 0, y 200"), 1u)
            << c.label;
        EXPECT_EQ(figure.texts.count("B: 35.29167° N, 139.00000° E (Tokyo), x 400, y 200"), 1u)
            << c.label;
        // On the ground the line is sampled at both its ends.
        EXPECT_EQ(figure.terrainPoints, 201) << c.label;
        EXPECT_EQ(figure.hasPlane, c.plane) << c.label;

        // The exaggeration is true: a metre up is that many times a metre along, as the tick
        // labels stand.
        // "0" stands twice: on the distance axis, and left of it on the height axis.
        auto [first, second] = figure.texts.equal_range("0");
        ASSERT_EQ(std::distance(first, second), 2) << c.label;
        auto zeroAlong = first->second, zeroUp = std::next(first)->second;
        if (zeroAlong.first < zeroUp.first) {
            std::swap(zeroAlong, zeroUp);
        }
        double perKilometreAlong = (figure.texts.find("10")->second.first - zeroAlong.first) / 10;
        double perKilometreUp = zeroUp.second - figure.texts.find("1000")->second.second;
        EXPECT_NEAR(perKilometreUp / perKilometreAlong, c.exaggeration, 0.01) << c.label;
    }
}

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
    bool metAtTheReference = false;
    std::istringstream plainRows(plain.out);
    std::string plainRow;
    std::getline(plainRows, plainRow);
    while (std::getline(rows, row) && std::getline(plainRows, plainRow)) {
        // The columns of the plain section, then the plane.
        EXPECT_EQ(row.substr(0, row.rfind(',')), plainRow);
        if (row.rfind("75,75,105,", 0) == 0) {
            metAtTheReference = row.substr(row.rfind(',') + 1) == "1272.00" &&
                                row.find(",1272,") != std::string::npos;
        }
    }
    EXPECT_TRUE(metAtTheReference) << withPlane.out.substr(0, 400);
}

TEST(SectionFigure, TheSectionWindowSavesItsPictureAndTheFigureMemtoolDraws) {
    const fs::path folder = fixture::freshFolder("section-window");
    fixture::ViewerHarness viewer;
    viewer.open(kGotemba);
    viewer.form.profileClick();
    fixture::drag(viewer, 0, 200, 400, 200);
    viewer.window.saveDialogAsTyped = true;
    viewer.window.saveDialogAnswers = {(folder / "section").string(),
                                       (folder / "section.png").string(),
                                       (folder / "figure").string()};
    viewer.form.form2Command4Click();
    viewer.form.form2Command4Click();
    viewer.form.form2Command5Click();
    ASSERT_TRUE(fs::exists(folder / "section.bmp"));
    const fs::path expectedPng = folder / "expected.png";
    ui::savePng(*viewer.form.sectionPicture(), expectedPng);
    EXPECT_TRUE(bytesOf(folder / "section.png") == bytesOf(expectedPng));
    const fs::path expected = folder / "expected.bmp";
    viewer.form.sectionPicture()->saveBmp(expected);
    EXPECT_TRUE(bytesOf(folder / "section.bmp") == bytesOf(expected));

    ASSERT_EQ(runMemtool({"section", kGotemba.string(), "--from", "0,200", "--to", "400,200",
                          "--svg", (folder / "memtool.svg").string(), "--nominal-cells"})
                  .status,
              0);
    EXPECT_FALSE(bytesOf(folder / "figure.svg").empty());
    EXPECT_EQ(bytesOf(folder / "figure.svg"), bytesOf(folder / "memtool.svg"));
}

// At either end of the exaggeration's range, on level ground and on a mountain, along the
// map's edge and its diagonal, the real program draws a figure of modest size within a modest
// memory limit: no plot grows without end.
TEST(SectionFigure, EitherEndOfTheExaggerationsRangeGivesAModestFigure) {
    const fs::path folder = fixture::freshFolder("section-range");
    fixture::SheetBuilder level;
    level.field = [](int, int) { return fixture::tenths(120); };
    level.writeTo(folder / "level.mem");
    for (const fs::path& sheet : {folder / "level.mem", kGotemba}) {
        for (const char* end : {"400,0", "400,400"}) {
            for (const char* exaggeration : {"1", "1000"}) {
                const fs::path svg = folder / "s.svg";
                fixture::ProgramRun run = fixture::runProgram(
                    {MEMTOOL_PROGRAM, "section", sheet.string(), "--from", "0,0", "--to", end,
                     "--svg", svg.string(), "--exaggeration", exaggeration},
                    folder, [] {
#ifndef __SANITIZE_ADDRESS__  // whose shadow memory alone takes more address space
                        rlimit limit{256u << 20, 256u << 20};
                        setrlimit(RLIMIT_AS, &limit);
#endif
                    });
                ASSERT_EQ(run.end.exitStatus, 0) << run.end.describe() << run.err;
                EXPECT_TRUE(readFigure(svg).wellFormed);
                EXPECT_LT(fs::file_size(svg), 8'000'000u) << sheet << " " << exaggeration;
            }
        }
    }
}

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
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"section", kGotemba.string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        Outcome run = runMemtool(arguments);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(svg)) << c.message;
    }
}

}  // namespace
