#include "Form1.h"
#include "NumberRules.h"

namespace viewer {

namespace {

// A mark is drawn as its own grey level: blank cells white, contour cells black.
constexpr std::int32_t kBlank = 255;
constexpr std::int32_t kContour = 0;

// Band of every cell; cells without data sit below every band with data, so the edge of a
// no-data area is drawn on the side of the data.
void findBands(ViewerState& s) {
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            std::int16_t e = s.elevation.at(i, j);
            s.contourLevel.set(
                i, j, e < 0 ? std::int16_t{-1} : static_cast<std::int16_t>(e / s.intervalValue));
        }
    }
}

// Of two neighbours in different bands the higher one is marked, so a contour runs along the
// upper side of the step. The comparisons start at the second column and the second row.
void markSteps(ViewerState& s) {
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            s.tintGreen.set(i, j, kBlank);
            s.tintRed.set(i, j, kBlank);
        }
    }
    for (int i = 2; i <= 200; ++i) {
        for (int j = 2; j <= 200; ++j) {
            int d = s.contourLevel.at(i, j) - s.contourLevel.at(i, j - 1);
            if (d == 0) {
                s.tintGreen.set(i, j, kBlank);
            } else if (d > 0) {
                s.tintGreen.set(i, j, kContour);
            } else {
                s.tintGreen.set(i, j - 1, kContour);
            }
        }
    }
    // West against east, walked column by column as the grids lie in memory rather than row by
    // row. The marks come out the same: a cell is marked as a contour only by its own comparison
    // or by its eastern neighbour's, which comes later in either order, so the blank written for
    // an equal pair never replaces a contour mark.
    for (int i = 2; i <= 200; ++i) {
        for (int j = 2; j <= 200; ++j) {
            int d = s.contourLevel.at(i, j) - s.contourLevel.at(i - 1, j);
            if (d == 0) {
                s.tintRed.set(i, j, kBlank);
            } else if (d > 0) {
                s.tintRed.set(i, j, kContour);
            } else {
                s.tintRed.set(i - 1, j, kContour);
            }
        }
    }
    // A cell marked by either comparison is a contour cell.
    for (int i = 1; i <= 200; ++i) {
        for (int j = 1; j <= 200; ++j) {
            std::int32_t red = s.tintRed.at(i, j);
            s.tintRed.set(i, j, s.tintGreen.at(i, j) != red ? kContour : red);
        }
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
    services_.setText("Text2", "等高線間隔  " + sheet::signPlaceText(s.intervalValue) + "m");
}

}  // namespace viewer
