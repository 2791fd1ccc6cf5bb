/*
 * Draws the block diagram of the current map, turns it as the mouse drags and saves its picture.
 * Opening and each drag step go through draw, which rebuilds the picture from the window's present
 * state and the view angles. A drag lives in dragFrom_ from press to release.
 */
#include "viewer/BlockWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include "ui/PngFile.h"
#include "viewer/Form1.h"
#include "viewer/HandoutsSave.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

// Degrees a pixel of drag turns the block.
constexpr double kDegreesAcross = 0.5;
constexpr double kDegreesUp = 0.3;

}  // namespace

void BlockWindow::open() {
    draw();
    form_.services_.showWindow("Form4", std::nullopt);
}

void BlockWindow::draw() {
    const WindowDrawing drawing = windowDrawing(form_, false);
    picture_.emplace(
        handouts::drawBlock(handouts::blockScene(*drawing.sheet, drawing.choice), view_).picture);
    form_.services_.setText("Form4.Text1",
                            wording::fill(wording::translate("viewer", "方位 %1°　高度 %2°"),
                                          {std::to_string(std::lround(view_.azimuth)),
                                           std::to_string(std::lround(view_.altitude))}));
}

void BlockWindow::mouseDown(int button, float x, float y) {
    if (button == 1) {
        dragFrom_ = {x, y};
    }
}

void BlockWindow::mouseMove(int button, float x, float y) {
    // On a move `button` is tested as a mask, so a drag goes on while other buttons are held too.
    if (!dragFrom_ || (button & 1) == 0) {
        return;
    }
    // Adding 360 keeps a small negative angle in range: from azimuth 2, a drag of 10 pixels to the
    // right gives 2 - 5 + 360 = 357.
    view_.azimuth = std::fmod(view_.azimuth - (x - dragFrom_->first) * kDegreesAcross + 360, 360);
    // Ten pixels down raise the altitude by 3 degrees, within 5 to 90.
    view_.altitude = std::clamp(view_.altitude + (y - dragFrom_->second) * kDegreesUp, 5.0, 90.0);
    // The start moves along, so the next event adds only its own distance, and turning back at an
    // altitude limit takes effect at once.
    dragFrom_ = {x, y};
    draw();
}

void BlockWindow::mouseUp(int button, float x, float y) {
    // Setting the left button's bit lets the last stretch of the drag through mouseMove's test.
    mouseMove(button | 1, x, y);
    dragFrom_.reset();
}

void BlockWindow::savePicture() {
    // There is no picture before the first draw or after closed.
    if (!picture_) {
        return;
    }
    ui::CommonDialog dialog;
    dialog.Flags = ui::CommonDialog::kSaveFlags;
    const char* home = std::getenv("HOME");
    dialog.InitDir = home ? home : "";
    dialog.Filter = "PNG (*.png)|*.png|BMP (*.bmp)|*.bmp";
    dialog.DefaultExt = "png";
    dialog.FileName =
        std::filesystem::path(form_.state().sheetInUsePath).stem().string() + "_立体図.png";
    try {
        if (!ui::runSaveDialog(form_.services_, dialog)) {
            return;
        }
        if (std::filesystem::path(dialog.FileName).extension() == ".bmp") {
            picture_->saveBmp(dialog.FileName);
        } else {
            ui::savePng(*picture_, dialog.FileName);
        }
    } catch (const std::exception& failure) {
        form_.showMessage(failure.what());
    }
}

// The view angles are kept, so the next open shows the block from the same side.
void BlockWindow::closed() {
    picture_.reset();
    dragFrom_.reset();
}

}  // namespace viewer
