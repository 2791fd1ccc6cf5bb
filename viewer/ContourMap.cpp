#include "sheet/IntervalDivider.h"
#include "sheet/NumberRules.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

// A mark is drawn as its own grey level: blank cells white, contour cells black.
constexpr std::int32_t kBlank = 255;
constexpr std::int32_t kContour = 0;

// Band of every cell; cells without data sit below every band with data, so the edge of a
// no-data area is drawn on the side of the data.
void findBands(ViewerState& s) {
    const sheet::IntervalDivider interval(s.intervalValue);
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            std::int16_t e = s.elevation.at(i, j);
            s.contourLevel.set(
                i, j, e < 0 ? std::int16_t{-1} : static_cast<std::int16_t>(interval.quotient(e)));
        }
    }
}

// Of two neighbours in different bands the higher one is marked, so a contour runs along the
// upper side of the step. The comparisons start at the second column and the second row: north
// against south only from the second column on, west against east only from the second row on.
// tintRed holds the cells either comparison marks: the contour cells.
void markSteps(ViewerState& s) {
    const CellShorts& band = s.contourLevel;
    for (int i = 1; i <= 200; ++i) {
        const int west = i >= 2;
        const int east = i < 200;
        // A column's cells lie one after another in a grid.
        std::int32_t* red = &s.tintRed.at(i, 0);
        // Bitwise operators and arithmetic rather than choices, and the first and last row apart,
        // leave the rows between without a branch, so the compiler can mark several at once.
        auto mark = [&](int j, int north, int south) {
            const int here = band.at(i, j);
            const int northSouth = west & ((north & (here > band.at(i, j - 1))) |
                                           (south & (here > band.at(i, j + 1))));
            const int westEast =
                north & ((west & (here > band.at(i - 1, j))) | (east & (here > band.at(i + 1, j))));
            red[j] = kBlank + (kContour - kBlank) * (northSouth | westEast);
        };
        mark(1, false, true);
        for (int j = 2; j < 200; ++j) {
            mark(j, true, true);
        }
        mark(200, true, false);
    }
}

}  // namespace

void Form1::contoursb() {
    ViewerState& s = *state_;
    services_.setProgressRange(0, 200);
    services_.setVisible("ProgressBar1", true);
    map_.setDrawMode(ui::DrawMode::copyPen);
    services_.setBusy(true);
    map_.clear();
    showModelOnMap(std::nullopt);

    findBands(s);
    markSteps(s);
    forgetFiguresOnMap();
    paintCells([&s](int i, int j) {
        std::int32_t grey = s.tintRed.at(i, j);
        return ui::rgb(grey, grey, grey);
    });
    services_.setVisible("ProgressBar1", false);
    drawScaleBar();
    services_.setBusy(false);
    services_.setText("Text1", s.placeName);
    services_.setText("Text2", wording::fill(wording::translate("viewer", "等高線間隔  %1m"),
                                             {sheet::signPlaceText(s.intervalValue)}));
}

}  // namespace viewer
