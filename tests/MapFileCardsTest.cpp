// The cut files of a geological map: each card's top carries the contact where it crosses the
// card's height, and the overview is coloured by the map's units, from memtool and from the
// window's 型紙を保存 with a map 地質図 drew.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <regex>
#include <string>

#include "support/CutFileReading.h"
#include "support/MemtoolInProcess.h"
#include "support/PlanDrawing.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

namespace {

namespace fs = std::filesystem;
using fixture::bytesOf;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";

// One contact striking north and dipping 30° east through map pixel (100, 200) at 800 m: on
// the window's square cells of 50 m it stands at `top` metres on the line x = 50 + (800 - top)
// / (50 tan 30°), cells with their centres at whole numbers.
fs::path writeDippingContact(const fs::path& folder) {
    const fs::path map = folder / "dipping.json";
    fixture::writeBytes(map, R"({"sheet": ")" + kGotemba.string() + R"(",
  "units": [{"name": "Above", "colour": "#e0c070"}, {"name": "Below", "colour": "#70a0e0"}],
  "contacts": [{"base_of": "Above", "at": [100, 200, 800], "strike": "NS", "dip": "30E"}]}
)");
    return map;
}
const double kTan30 = std::tan(30 * std::numbers::pi / 180);

// The contact's points on each card's top, as x in cells (centres at whole numbers), by the
// height of the card's top.
std::vector<std::pair<double, std::vector<double>>> contactOnTheCards(const fs::path& folder) {
    std::vector<std::pair<double, std::vector<double>>> cards;
    for (int k = 1; k <= 14; ++k) {
        const std::string name = "523877_" + std::string(k < 10 ? "0" : "") + std::to_string(k);
        const fixture::CutSvg svg = fixture::readCutSvg(bytesOf(folder / (name + ".svg")));
        std::vector<double> xs;
        for (const fixture::SvgLine& line : svg.layers.at("geology").lines()) {
            for (const fixture::SvgPoint& p : line.points) {
                xs.push_back(p.x / (svg.widthMm / 200) + 0.5);
            }
        }
        cards.push_back({100.0 * k, xs});
    }
    return cards;
}

void expectTheSquareCellsContact(const fs::path& folder) {
    std::size_t points = 0;
    for (const auto& card : contactOnTheCards(folder)) {
        const double expected = 50 + (800 - card.first) / (50 * kTan30);
        for (double x : card.second) {
            ASSERT_NEAR(x, expected, 1e-3) << "the card at " << card.first << " m";
            ++points;
        }
    }
    EXPECT_GT(points, 100u);
    const std::string overview = bytesOf(folder / "523877_overview.svg");
    EXPECT_NE(overview.find("fill=\"#e0c070\""), std::string::npos);
    EXPECT_NE(overview.find("fill=\"#70a0e0\""), std::string::npos);
}

TEST(MapFileCards, TheCardsCarryTheContactAtTheirHeightsOnEitherFrame) {
    const fs::path folder = fixture::freshFolder("map-file-cards");
    const fs::path map = writeDippingContact(folder);
    const auto nominal =
        fixture::runMemtool({"model", kGotemba.string(), (folder / "nominal").string(),
                             "--interval", "100", "--map", map.string(), "--nominal-cells"});
    ASSERT_EQ(nominal.status, 0) << nominal.err;
    expectTheSquareCellsContact(folder / "nominal");

    // On the ground the cells are wider than 50 m: the contact's lines on two cards are
    // (difference of heights) / tan 30° apart on the ground, in cells of their true width.
    const auto ground =
        fixture::runMemtool({"model", kGotemba.string(), (folder / "ground").string(), "--interval",
                             "100", "--map", map.string()});
    ASSERT_EQ(ground.status, 0) << ground.err;
    std::smatch cells;
    ASSERT_TRUE(std::regex_search(ground.out, cells, std::regex(R"(cells of ([\d.]+) x)")))
        << ground.out;
    const double eastWest = std::stod(cells[1]);
    const auto cards = contactOnTheCards(folder / "ground");
    const auto meanOf = [](const std::vector<double>& xs) {
        double sum = 0;
        for (double x : xs) {
            sum += x;
        }
        return sum / static_cast<double>(xs.size());
    };
    ASSERT_FALSE(cards[4].second.empty());
    ASSERT_FALSE(cards[9].second.empty());
    EXPECT_NEAR(meanOf(cards[4].second) - meanOf(cards[9].second), 500 / kTan30 / eastWest,
                0.01 * 500 / kTan30 / eastWest);
}

// 型紙を保存 with the map drawn over the model's drawing: the cards are those memtool makes on
// the window's square cells.
TEST(MapFileCards, TheWindowsCardsFollowTheMapDrawn) {
    const fs::path folder = fixture::freshFolder("map-file-cards-window");
    const fs::path map = writeDippingContact(folder);
    fixture::ViewerHarness v;
    v.open(kGotemba);
    fixture::drawAtInterval(v, &viewer::Form1::modelClick, 100);
    v.form.geomapClick();
    v.window.openDialogAnswers.push_back(map.string());
    v.form.geoMap().openFile();
    ASSERT_TRUE(v.form.geoMap().drawn());
    v.window.folderDialogAnswers = {(folder / "cards").string()};
    v.form.cutsaveClick();
    expectTheSquareCellsContact(folder / "cards");
}

}  // namespace
