#include <algorithm>
#include <charconv>
#include <cmath>

#include "geology/ApparentDip.h"
#include "geology/AttitudeNotation.h"
#include "maps/BedColours.h"
#include "profiles/SectionLine.h"
#include "sheet/ModelPalette.h"
#include "sheet/NumberRules.h"
#include "viewer/Form1.h"
#include "viewer/OutcropGeometry.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

constexpr ui::Rgb kBaselineBlue = ui::rgb(0, 0, 255);
constexpr double kBaselineEnd = 450;

// The exaggeration with a blank in the place of the sign and in its shortest decimal form, so
// 1 and 1.5 read " 1" and " 1.5".
std::string exaggerationText(float exaggeration) {
    char text[64];
    auto [end, error] =
        std::to_chars(text, text + sizeof text, exaggeration, std::chars_format::fixed);
    return (exaggeration < 0 ? "" : " ") + std::string(text, end);
}

// The traced plane's dip along the section line, in whole degrees as the dip box shows the
// true dip.
std::string apparentDipText(const ViewerState& s) {
    const double toDegrees = 180 / geology::kHalfTurn;
    double along = azimuthFromReference(s.releaseX, s.releaseY, s.pressX, s.pressY).value_or(0);
    double apparent = geology::apparentDip(s.dipAngle, s.dipAzimuth * toDegrees, along * toDegrees);
    return wording::fill(wording::translate("viewer", "視傾斜%1ﾟ"),
                         {std::to_string(sheet::roundHalfEven<int>(apparent))});
}

// Each bed's part of the bar from `left` to `right` over the ground g, in the bed's colour,
// between the heights of its faces there above the plane as traced, and above 0 m, where the
// bars stand.
void drawBedsInBar(ui::Canvas& picture, const ViewerState& s, const geology::BedSequence& beds,
                   double left, double right, double baseline, double mpp, double plane, double g) {
    double near = 0;
    int bed = 1;
    for (double face : geology::faceDistances(beds)) {
        double low = plane + std::min(near, face) / s.cosDipFactor;
        double high = std::min(plane + std::max(near, face) / s.cosDipFactor, g);
        low = std::max(low, 0.0);
        if (low < high) {
            picture.drawBox(left, baseline - low / mpp, right, baseline - high / mpp,
                            maps::bedColour(bed));
        }
        near = face;
        ++bed;
    }
}

}  // namespace

ui::Canvas& Form1::ensureSectionWindow() {
    if (!sectionPicture_) {
        sectionPicture_.emplace(params_.sectionPictureWidth, params_.sectionPictureHeight,
                                ui::kWhite);
    }
    return *sectionPicture_;
}

void Form1::prof() {
    ViewerState& s = *state_;
    services_.setVisible("Text12", false);
    const profiles::SectionLine line =
        profiles::sectionLineOf(s.pressX, s.pressY, s.releaseX, s.releaseY);
    s.halfDx = line.halfDx;
    s.halfDy = line.halfDy;
    s.sampleCount = line.sampleCount;
    s.sectionStartX = s.pressX;
    s.sectionStartY = s.pressY;
    s.sectionEndX = s.releaseX;
    s.sectionEndY = s.releaseY;
    const geology::BedSequence& beds = beds_.sequence();
    ui::Canvas& picture = ensureSectionWindow();

    const double baseline = params_.sectionBaselineY;
    const double mpp = s.metresPerPixel;
    for (int i = 0; i < s.sampleCount; ++i) {
        auto [c, r] = profiles::sampleCell(line, i);
        std::int16_t g = s.elevation.at(c, r);
        s.sectionHeights[i] = g < 0 ? 0 : g;
        // The bars stand on 0 m: a plane below the sea is drawn there, and only in this drawing,
        // for the trace, the beds and what is saved keep the plane's own heights.
        const double p = std::max(s.planeHeights.at(c, r), 0.0);
        // Ground under the plane in cyan, above it in magenta; the bars' far ends may lie
        // millions of pixels off the picture after many exaggerations, which the canvas clips.
        const double left = 2 * i + 1, right = 2 * i + 2;
        if (p > g) {
            picture.drawBox(left, baseline, right, baseline - g / mpp, sheet::paletteColour(3));
        } else {
            picture.drawBox(left, baseline, right, baseline - p / mpp, sheet::paletteColour(3));
            picture.drawBox(left, baseline - p / mpp, right, baseline - g / mpp,
                            sheet::paletteColour(5));
        }
        if (beds_.laid()) {
            drawBedsInBar(picture, s, beds, left, right, baseline, mpp, s.planeHeights.at(c, r), g);
        }
        geoMap_.paintSectionBar(picture, c, r, left, right, baseline, mpp, s.sectionHeights[i]);
    }
    // The faces of the beds as lines from sample to sample, where they lie in the ground.
    if (beds_.laid()) {
        std::vector<double> faces = geology::faceDistances(beds);
        faces.insert(faces.begin(), 0);
        for (double face : faces) {
            auto height = [&](int k) {
                auto [c, r] = profiles::sampleCell(line, k);
                return s.planeHeights.at(c, r) + face / s.cosDipFactor;
            };
            for (int k = 0; k + 1 < s.sampleCount; ++k) {
                double h0 = height(k), h1 = height(k + 1);
                if (h0 >= 0 && h1 >= 0 && h0 <= s.sectionHeights[k] &&
                    h1 <= s.sectionHeights[k + 1]) {
                    picture.drawLine(2 * k + 1.5, baseline - h0 / mpp, 2 * k + 3.5,
                                     baseline - h1 / mpp, ui::kBlack);
                }
            }
        }
    }

    services_.showWindow("Form2", std::nullopt);
    // Written once the window is shown: the toolkit builds its controls on first showing.
    services_.setText("Form2.Text1", wording::fill(wording::translate("viewer", "鉛直水平比=%1"),
                                                   {exaggerationText(s.exaggeration)}));
    // Shown with a sequence only: a section of the plane alone keeps the window it always had.
    const bool bedsLaid = beds_.laid();
    services_.setVisible("Form2.Text2", bedsLaid);
    if (bedsLaid) {
        services_.setText("Form2.Text2", apparentDipText(s));
    }

    // The outline inverted over bars and background alike, so it shows on both.
    picture.setDrawMode(ui::DrawMode::invert);
    for (int k = 0; k + 1 < s.sampleCount; ++k) {
        picture.drawLine(2 * k + 1, baseline - s.sectionHeights[k] / mpp, 2 * k + 3,
                         baseline - s.sectionHeights[k + 1] / mpp);
    }
    picture.setDrawMode(ui::DrawMode::copyPen);
    picture.drawLine(0, baseline, kBaselineEnd, baseline, kBaselineBlue);
}

void Form1::profsa() {
    state_->metresPerPixel = params_.sectionMetresPerPixel;
    state_->exaggeration = 1.0f;
    prof();
}

void Form1::profup() {
    state_->exaggeration += 0.5f;
    state_->metresPerPixel = params_.sectionMetresPerPixel / state_->exaggeration;
    prof();
}

void Form1::cansel1() {
    ensureSectionWindow().clear();
    ViewerState& s = *state_;
    if (!s.bandOnMap) {
        return;
    }
    // Removing the line must invert it whatever mode a plan command left the map in.
    ui::DrawMode mode = map_.drawMode();
    map_.setDrawMode(ui::DrawMode::invert);
    map_.drawLine(s.bandStartX, s.bandStartY, s.bandEndX, s.bandEndY);
    map_.setDrawMode(mode);
    s.bandOnMap = false;
}

void Form1::form2Command1Click() {
    ensureSectionWindow().clear();
    profsa();
}

void Form1::form2Command3Click() {
    ensureSectionWindow().clear();
    profup();
}

void Form1::form2Closed() {
    sectionPicture_.reset();
}

}  // namespace viewer
