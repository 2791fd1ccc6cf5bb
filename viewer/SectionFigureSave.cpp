#include "viewer/SectionFigureSave.h"

#include <cstdlib>
#include <exception>

#include "geo/MapPlacement.h"
#include "profiles/FigureProfile.h"
#include "profiles/SectionSamples.h"
#include "sheet/AtomicFile.h"
#include "ui/PngFile.h"
#include "viewer/Form1.h"

namespace viewer {

namespace {

// The section window's saves: a name from the dialog, then the bytes, or a message why not.
ui::CommonDialog sectionSaveDialog(const ViewerState& s, const char* filter,
                                   const char* extension) {
    ui::CommonDialog dialog;
    dialog.CancelError = false;
    dialog.Flags = ui::CommonDialog::kSaveFlags;
    const char* home = std::getenv("HOME");
    dialog.InitDir = home ? home : "";
    dialog.Filter = filter;
    dialog.DefaultExt = extension;
    dialog.FileName =
        std::filesystem::path(s.sheetInUsePath).stem().string() + "_断面." + extension;
    return dialog;
}

}  // namespace

geo::SectionProfile SectionFigureSave::profile() const {
    const ViewerState& s = form_.state();
    const double spacing = form_.params().cellSpacingMetres;
    const profiles::SectionLine line{s.sectionStartX, s.sectionStartY, s.halfDx, s.halfDy,
                                     s.sampleCount};
    geo::SectionProfile profile = profiles::figureProfile(
        profiles::sectionSamples(line, s.elevation, s.planeHeights, spacing),
        profiles::lineLength(line, spacing), s.planeInUse);
    profile.exaggeration = s.exaggeration;
    profile.title = s.placeName;
    std::optional<geo::MapPlacement> placement = form_.mapPlacement();
    profile.start = profiles::endPointText(s.sectionStartX, s.sectionStartY, placement);
    profile.end = profiles::endPointText(s.sectionEndX, s.sectionEndY, placement);
    return profile;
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
        std::string figure = geo::sectionSvg(profile());
        if (ui::runSaveDialog(form_.services_, dialog)) {
            sheet::writeFileAtomically(dialog.FileName, figure, sheet::Durability::unflushed);
        }
    } catch (const std::exception& failure) {
        form_.showMessage(failure.what());
    }
}

}  // namespace viewer
