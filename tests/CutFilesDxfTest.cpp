// The DXF cut files, as memtool writes them beside the SVG, read by GDAL's DXF reader: each
// holds what its SVG draws, on layers named as the SVG's, in the SVG's colours, the pin holes as
// circles and the labels as text.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/CutFileReading.h"
#include "support/DxfReading.h"
#include "support/SheetFixture.h"

namespace {

using fixture::DxfEntity;
using fixture::SvgLine;
using fixture::SvgPoint;

const std::filesystem::path kSheet = std::filesystem::path(TOLMAR_SAMPLES) / "5238/523877.mem";

// The SVG's and the DXF's coordinates: both three decimals at least; y runs up in the DXF.
constexpr double kSameMm = 1e-3;

bool samePoints(const SvgLine& line, const DxfEntity& entity, double heightMm) {
    std::vector<SvgPoint> points = entity.points;
    if (line.closed && points.size() == line.points.size() + 1) {
        points.pop_back();  // the reader closes a ring by repeating its first point
    }
    if (points.size() != line.points.size()) {
        return false;
    }
    for (std::size_t n = 0; n < points.size(); ++n) {
        if (std::abs(points[n].x - line.points[n].x) > kSameMm ||
            std::abs(points[n].y - (heightMm - line.points[n].y)) > kSameMm) {
            return false;
        }
    }
    return true;
}

// Whether the entity is the circle, as the reader draws it: a ring of points on it.
bool onCircle(const DxfEntity& entity, const fixture::SvgCircle& circle, double heightMm) {
    bool on = entity.points.size() >= 8;
    for (const SvgPoint& p : entity.points) {
        on = on && std::abs(std::hypot(p.x - circle.cx, p.y - (heightMm - circle.cy)) - circle.r) <
                       kSameMm;
    }
    return on;
}

// Every line of the SVG's layer is one entity of the DXF's layer, in the SVG's colour.
void expectSameLines(const std::vector<SvgLine>& lines, std::vector<DxfEntity> entities,
                     const std::string& colour, double heightMm) {
    for (const SvgLine& line : lines) {
        bool found = false;
        for (auto entity = entities.begin(); entity != entities.end() && !found; ++entity) {
            if (samePoints(line, *entity, heightMm)) {
                EXPECT_EQ(entity->colour, colour);
                entities.erase(entity);
                found = true;
            }
        }
        EXPECT_TRUE(found) << "a line of " << line.points.size() << " points not in the DXF";
    }
    EXPECT_TRUE(entities.empty()) << entities.size() << " entities more than the SVG's lines";
}

TEST(CutFilesDxf, holdsWhatTheSvgDrawsOnNamedLayersInItsColours) {
    const std::filesystem::path folder = fixture::freshFolder("model-dxf");
    // Cards and packed boards, both with a kerf and the geology of a plane and its beds.
    const std::vector<std::vector<std::string>> runs = {
        {"cards", "523877_07"},
        {"boards", "523877_board_01", "--bed", "300x200"},
    };
    for (const std::vector<std::string>& run : runs) {
        SCOPED_TRACE(run[0]);
        std::vector<std::string> arguments = {
            MEMTOOL_PROGRAM, "model", kSheet.string(), (folder / run[0]).string(),
            "--interval",    "100",   "--kerf",        "0.2",
            "--dxf",         "--at",  "140,200",       "--strike",
            "N18E",          "--dip", "30E",           "--beds",
            "40,60,80"};
        arguments.insert(arguments.end(), run.begin() + 2, run.end());
        const fixture::ProgramRun model = fixture::runProgram(arguments, folder);
        ASSERT_EQ(model.end.exitStatus, 0) << model.err;

        const std::filesystem::path file = folder / run[0] / run[1];
        const fixture::CutSvg svg = fixture::readCutSvg(fixture::bytesOf(file.string() + ".svg"));
        auto dxf = fixture::readDxf(file.string() + ".dxf");
        EXPECT_EQ(dxf.size(), 4u) << "CUT, ETCH, GEOLOGY and LABEL only";
        ASSERT_FALSE(svg.layers.at("geology").paths.empty());

        // The cut: the pieces' rings and, as circles, the pin holes.
        std::vector<DxfEntity> rings, circles;
        for (const DxfEntity& entity : dxf["CUT"]) {
            bool round = false;
            for (const fixture::SvgCircle& pin : svg.layers.at("pins").circles) {
                round = round || onCircle(entity, pin, svg.heightMm);
            }
            (round ? circles : rings).push_back(entity);
        }
        EXPECT_EQ(circles.size(), svg.layers.at("pins").circles.size());
        for (const DxfEntity& circle : circles) {
            EXPECT_EQ(circle.colour, svg.layers.at("pins").stroke);
        }
        expectSameLines(svg.layers.at("cut").lines(), rings, svg.layers.at("cut").stroke,
                        svg.heightMm);
        expectSameLines(svg.layers.at("etch").lines(), dxf["ETCH"], svg.layers.at("etch").stroke,
                        svg.heightMm);
        expectSameLines(svg.layers.at("geology").lines(), dxf["GEOLOGY"],
                        svg.layers.at("geology").stroke, svg.heightMm);

        // The labels in the SVG's words (the sheet's place name back from code page 932), black.
        const std::vector<fixture::SvgText>& texts = svg.layers.at("label").texts;
        ASSERT_EQ(dxf["LABEL"].size(), texts.size());
        ASSERT_FALSE(texts.empty());
        for (std::size_t n = 0; n < texts.size(); ++n) {
            const DxfEntity& label = dxf["LABEL"][n];
            EXPECT_EQ(label.text, texts[n].text);
            EXPECT_EQ(label.colour, "#000000");
            ASSERT_EQ(label.points.size(), 1u);
            EXPECT_NEAR(label.points[0].x, texts[n].x, kSameMm);
            EXPECT_NEAR(label.points[0].y, svg.heightMm - texts[n].y, kSameMm);
        }
        EXPECT_NE(texts.front().text.find("523877 御殿場"), std::string::npos);
    }
}

}  // namespace
