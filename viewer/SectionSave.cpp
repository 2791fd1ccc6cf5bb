/*
 * Saves what the section window shows, either its picture as BMP or PNG or the section redrawn as
 * an SVG figure. Both methods start from sectionSaveDialog, and a standard exception from the
 * dialog or the writing ends in a message box instead of leaving the method.
 */
#include <cstdlib>
#include <exception>

#include "sheet/AtomicFile.h"
#include "ui/PngFile.h"
#include "viewer/Form1.h"
#include "viewer/SectionExport.h"

namespace viewer {

namespace {

// The section window's saves: a name from the dialog, then the bytes, or a message why not.
// The picture is written as BMP, or as PNG when the name chosen ends so.
ui::CommonDialog sectionSaveDialog(const ViewerState& s, const char* filter,
                                   const char* extension) {
    ui::CommonDialog dialog;
    // Cancelling makes runSaveDialog return false, which both saves take as a quiet end.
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

void Form1::saveSectionPicture() {
    // The picture exists from the first use of the section window until form2Closed discards it.
    if (!sectionPicture_) {
        return;
    }
    ui::CommonDialog dialog =
        sectionSaveDialog(*state_, "BMP (*.bmp)|*.bmp|PNG (*.png)|*.png", "bmp");
    try {
        if (!ui::runSaveDialog(services_, dialog)) {
            return;
        }
        if (std::filesystem::path(dialog.FileName).extension() == ".png") {
            ui::savePng(*sectionPicture_, dialog.FileName);
        } else {
            sectionPicture_->saveBmp(dialog.FileName);
        }
    } catch (const std::exception& failure) {
        services_.messageBox(failure.what(), ui::MessageButtons::ok, false,
                             ui::MessageTitle::none());
    }
}

void Form1::saveSectionFigure() {
    ui::CommonDialog dialog = sectionSaveDialog(*state_, "SVG (*.svg)|*.svg", "svg");
    try {
        // The whole figure is made before a name is asked for, so a failure in sectionProfile or
        // sectionSvg leaves an existing file untouched.
        std::string figure = geo::sectionSvg(sectionProfile(*this));
        if (ui::runSaveDialog(services_, dialog)) {
            sheet::writeFileAtomically(dialog.FileName, figure, sheet::Durability::unflushed);
        }
    } catch (const std::exception& failure) {
        services_.messageBox(failure.what(), ui::MessageButtons::ok, false,
                             ui::MessageTitle::none());
    }
}

}  // namespace viewer
