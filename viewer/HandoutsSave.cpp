/*
 * Turns what the window shows into a printed page. The form's state becomes a WindowDrawing
 * holding the sheet, the kind of drawing, its interval and the traced beds; page() then lays that
 * out in the orientation that suits the sheet better. Saving and printing both start from page(),
 * so they give the same layout, and both report an exception's text in a message box.
 */
#include "viewer/HandoutsSave.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <exception>

#include "geo/GroundFrame.h"
#include "geo/MapPlacement.h"
#include "handouts/PageWriter.h"
#include "sheet/AtomicFile.h"
#include "sheet/SheetHeader.h"
#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

std::string sayInWindow(const char* source) {
    return wording::translate("handouts", source);
}

WindowDrawing windowDrawing(const Form1& form, bool trueCells) {
    const ViewerState& s = form.state();
    const ViewerParams& params = form.params();
    std::optional<geo::GroundFrame> place;
    // A datum file that cannot be read fails the page with its reason: a page on square cells
    // would state a scale it does not have.
    if (std::optional<geo::MapPlacement> placement;
        trueCells && (placement = form.mapPlacement())) {
        // Left empty for square cells or when the sheet has no placement; the grid and cell sizes
        // below then come from the window's cell spacing.
        place.emplace(placement->extent, placement->datum);
    }
    const geo::CellSize cell =
        place ? place->cellSize()
              : geo::CellSize{double(params.cellSpacingMetres), double(params.cellSpacingMetres)};
    // The plane is the window's, on its square cells.
    const geology::GridFrame square = geology::GridFrame::squareCells(params.cellSpacingMetres);
    WindowDrawing drawing;
    drawing.sheet.reset(new handouts::PageSheet{s.elevation, sheet::sheetCodeOf(s.headerRecord),
                                                s.placeName, place ? place->grid() : square, place,
                                                cell.eastWest, cell.northSouth,
                                                params.viewsEnlargedSheets});
    // Model sheets and any other kind but the tint map are drawn as contours.
    drawing.choice.drawing =
        s.planKind == kTintMap ? handouts::Drawing::tint : handouts::Drawing::contour;
    // An interval of zero or less becomes 20. Model sheets also need at least 10: an interval of 5
    // becomes 20, while 10 stays.
    drawing.choice.interval = s.intervalValue > 0 ? s.intervalValue : std::int16_t{20};
    if (s.planKind == kModelSheets && drawing.choice.interval < 10) {
        drawing.choice.interval = 20;
    }
    // A plane in use replaces the tint or contour choice made above.
    if (s.planeInUse) {
        const maps::TracedFigures& f = s.tracedFigures;
        // The horizontal part goes first into atan2, so the angle runs clockwise from north: (18,
        // 0) gives a quarter turn. The dip is rounded to a tenth of a degree, 32.46 becoming 32.5.
        handouts::AttitudeMark mark{
            {f.refX / 2.0, f.refY / 2.0},
            std::atan2(double(f.strikeDx), double(f.strikeDy)),
            f.dipAzimuth,
            geology::shortestDecimal(std::round(form.plane().dipDegrees() * 10) / 10),
            f.levelMark};
        drawing.geology = std::make_unique<handouts::BedsMap>(
            s.elevation, form.plane(), square, form.beds().sequence(), mark, sayInWindow);
        drawing.choice.drawing = handouts::Drawing::geology;
        // A plain pointer to the map that drawing.geology owns. Moving the WindowDrawing leaves it
        // valid, but the choice must not be used after its drawing is gone.
        drawing.choice.geology = drawing.geology.get();
    }
    return drawing;
}

handouts::Page HandoutsSave::page() const {
    const WindowDrawing drawing = windowDrawing(form_, true);
    handouts::PageOptions options;
    options.say = sayInWindow;
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &day);
    options.date = date;
    // Landscape when it fits the sheet at a larger scale.
    handouts::PageOptions landscape = options;
    landscape.landscape = true;
    // The smaller figure is the larger scale, 25000 beating 50000; a tie keeps portrait.
    if (handouts::fittingScale(*drawing.sheet, landscape) <
        handouts::fittingScale(*drawing.sheet, options)) {
        options = landscape;
    }
    return handouts::mapPage(*drawing.sheet, drawing.choice, options);
}

void HandoutsSave::savePdf() {
    ui::CommonDialog dialog;
    dialog.Flags = ui::CommonDialog::kSaveFlags;
    const char* home = std::getenv("HOME");
    dialog.InitDir = home ? home : "";
    dialog.Filter = "PDF (*.pdf)|*.pdf";
    dialog.DefaultExt = "pdf";
    // Suggests the sheet's own file name with a new ending, 533935.mem giving 533935.pdf.
    dialog.FileName = std::filesystem::path(form_.state().sheetInUsePath).stem().string() + ".pdf";
    try {
        // Made before the dialog opens, so a page that fails is reported before the user has
        // picked a name.
        const handouts::Page made = page();
        if (ui::runSaveDialog(form_.services_, dialog)) {
            sheet::writeFileAtomically(dialog.FileName, handouts::pdfBytes({made}),
                                       sheet::Durability::unflushed);
        }
    } catch (const std::exception& failure) {
        form_.showMessage(failure.what());
    }
}

void HandoutsSave::print() {
    try {
        // Shared with the callback below, which keeps the page alive for as long as a copy of the
        // job exists.
        auto made = std::make_shared<const handouts::Page>(page());
        ui::PrintJob job;
        job.name = form_.state().placeName;
        job.widthMm = made->widthMm;
        job.heightMm = made->heightMm;
        job.page = [made](int, double dotsPerMm) {
            return handouts::pagePicture(*made, dotsPerMm);
        };
        form_.services_.printPages(job);
    } catch (const std::exception& failure) {
        form_.showMessage(failure.what());
    }
}

}  // namespace viewer
