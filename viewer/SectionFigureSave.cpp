/*
 * Saves the section window's picture as an image and the section itself as an SVG drawing.
 * saveFigure asks profile for the data, and profile measures samples, length and bearing in one
 * frame: the ground's when the sheet's placement is known, otherwise square cells. plane then adds
 * the attitude in the same frame. The heights come from the state's grids at the time of saving,
 * while the line's ends are those prof stored when it drew.
 */
#include "viewer/SectionFigureSave.h"

#include <cstdlib>
#include <exception>

#include "geo/GroundAttitude.h"
#include "geo/GroundFrame.h"
#include "geo/MapPlacement.h"
#include "geology/ApparentDip.h"
#include "profiles/FigureProfile.h"
#include "profiles/GroundSection.h"
#include "profiles/SectionSamples.h"
#include "sheet/AtomicFile.h"
#include "ui/PngFile.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

// The section window's saves: a name from the dialog, then the bytes, or a message why not.
ui::CommonDialog sectionSaveDialog(const ViewerState& s, const char* filter,
                                   const char* extension) {
    ui::CommonDialog dialog;
    // A cancelled dialog is reported through runSaveDialog's result, which both callers test, and
    // not as an exception.
    dialog.CancelError = false;
    dialog.Flags = ui::CommonDialog::kSaveFlags;
    const char* home = std::getenv("HOME");
    dialog.InitDir = home ? home : "";
    dialog.Filter = filter;
    dialog.DefaultExt = extension;
    // A sheet "maps/kofu.dat" saved as SVG is offered as "kofu_断面.svg".
    dialog.FileName =
        std::filesystem::path(s.sheetInUsePath).stem().string() + "_断面." + extension;
    return dialog;
}

}  // namespace

// Where the section on the screen starts and ends, map pixels, as it was drawn.
SectionEnds SectionFigureSave::ends() const {
    // prof copied these from the press and release points, so a later press on the map does not
    // move the figure's ends.
    const ViewerState& s = form_.state();
    return {s.sectionStartX, s.sectionStartY, s.sectionEndX, s.sectionEndY};
}

geo::SectionProfile SectionFigureSave::profile() const {
    const ViewerState& s = form_.state();
    const SectionEnds drawn = ends();
    const profiles::SectionLine line =
        profiles::sectionLineOf(drawn.fromX, drawn.fromY, drawn.toX, drawn.toY);
    const std::optional<geo::MapPlacement> placement = form_.mapPlacement();
    // The window's samples, measured where its cells stand on the ground; a sheet whose place is
    // not known is measured on the window's square cells, and the figure says so.
    std::optional<geo::GroundFrame> ground;
    if (placement) {
        ground.emplace(placement->extent, placement->datum);
    }
    // Samples, length and bearing all use this one frame; mixing two would make distances and
    // angles disagree.
    const geology::GridFrame frame =
        ground ? ground->grid() : geology::GridFrame::squareCells(form_.params().cellSpacingMetres);
    const profiles::GroundLine laid = profiles::windowLine(line);
    geo::SectionProfile profile =
        profiles::figureProfile(profiles::sectionSamples(line, s.elevation, s.planeHeights, frame),
                                profiles::groundLength(laid, frame), s.planeInUse);
    profile.exaggeration = s.exaggeration;
    profile.title = s.placeName;
    profile.start = profiles::endPointText(drawn.fromX, drawn.fromY, placement);
    profile.end = profiles::endPointText(drawn.toX, drawn.toY, placement);
    profile.measure = ground ? geo::SectionMeasure::ground : geo::SectionMeasure::placeUnknown;
    profile.squareCellMetres = form_.params().cellSpacingMetres;
    // Kept beside the true bearing: the figure states the true azimuth, taken at the line's start,
    // but the apparent dip is worked out from the bearing within the frame.
    const double gridBearing = profiles::gridBearing(laid, frame);
    profile.bearing =
        ground ? ground->trueAzimuth(gridBearing, frame.at(laid.fromX, laid.fromY)) : gridBearing;
    if (s.planeInUse) {
        profile.plane = plane(ground ? &*ground : nullptr, gridBearing);
        if (form_.beds().laid()) {
            profiles::layBeds(profile, form_.beds().sequence(), s.cosDipFactor);
        }
    }
    return profile;
}

geo::SectionPlane SectionFigureSave::plane(const geo::GroundFrame* ground,
                                           double gridBearing) const {
    // The texts tracePlane stored; a level dip is kept there untranslated and put into the user's
    // language here.
    const geology::AttitudeTexts& boxes = form_.planeTexts_;
    const std::string boxesDip = boxes.dip == geology::kLevelDip
                                     ? wording::translate("viewer", geology::kLevelDip)
                                     : boxes.dip;
    const geology::Plane& traced = form_.plane_;
    // With no ground frame the boxes' texts stand as the attitude and the second pair stays empty.
    if (!ground) {
        return {boxes.strike, boxesDip, "", "",
                geology::apparentDipAlong(traced.dipDegrees(), traced.dipAzimuthDegrees(),
                                          gridBearing)};
    }
    const geo::GroundAttitude attitude = geo::groundAttitudeOf(
        traced, geology::GridFrame::squareCells(form_.params().cellSpacingMetres), *ground);
    const geology::AttitudeTexts texts = geology::groundTexts(attitude.dipDirection, attitude.dip);
    // The plane and the line are straight in the ground's frame: one apparent dip all along.
    const double gridDip = ground->gridAzimuth(attitude.dipDirection, ground->at(100, 100));
    return {texts.strike, texts.dip, boxes.strike, boxesDip,
            geology::apparentDipAlong(attitude.dip, gridDip, gridBearing)};
}

// The picture is written as BMP, or as PNG when the name chosen ends so.
void SectionFigureSave::savePicture() {
    const ui::Canvas* picture = form_.sectionPicture();
    if (!picture) {
        return;
    }
    ui::CommonDialog dialog =
        sectionSaveDialog(form_.state(), "BMP (*.bmp)|*.bmp|PNG (*.png)|*.png", "bmp");
    try {
        if (!ui::runSaveDialog(form_.services_, dialog)) {
            return;
        }
        if (std::filesystem::path(dialog.FileName).extension() == ".png") {
            ui::savePng(*picture, dialog.FileName);
        } else {
            picture->saveBmp(dialog.FileName);
        }
    } catch (const std::exception& failure) {
        form_.showMessage(failure.what());
    }
}

void SectionFigureSave::saveFigure() {
    ui::CommonDialog dialog = sectionSaveDialog(form_.state(), "SVG (*.svg)|*.svg", "svg");
    try {
        // Built before the dialog opens, so a failure here is reported before the user has picked
        // a name.
        std::string figure = geo::sectionSvg(profile());
        if (ui::runSaveDialog(form_.services_, dialog)) {
            sheet::writeFileAtomically(dialog.FileName, figure, sheet::Durability::unflushed);
        }
    } catch (const std::exception& failure) {
        form_.showMessage(failure.what());
    }
}

}  // namespace viewer
