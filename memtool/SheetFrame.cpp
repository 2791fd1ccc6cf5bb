/*
 * Chooses how a sheet's cells are laid out: the window's squares, plain squares when its place is
 * unknown, or the ground of its datum. Only the last fills `ground`, and groundSection takes its
 * absence to mean an unknown place.
 */
#include "memtool/SheetFrame.h"

#include "memtool/SheetPlacement.h"
#include "sheet/CellSpacing.h"

namespace memtool {

SheetFrame sheetFrame(const sheet::ViewerSheet& sheet, const std::filesystem::path& path,
                      bool enlarged, bool nominal, std::optional<geo::Datum> datum,
                      std::ostream& err) {
    std::optional<geo::MapPlacement> placement =
        sheetPlacement(sheet, path, enlarged, std::nullopt, datum);
    const double metres = sheet::nominalCellMetres(enlarged);
    // Comes before the placement test, so nominal cells bring no warning.
    if (nominal) {
        return {geology::GridFrame::squareCells(metres), std::nullopt, placement, true};
    }
    if (!placement) {
        err << "memtool: warning: " << path.string()
            << (enlarged ? ": where this enlarged sheet lies is not known"
                         : ": in whole metres as an enlarged sheet is, and where it lies is not "
                           "known")
            << " (name it <code>_<x>_<y>.mem): measured on square " << metres << " m cells\n";
        // Cells at their centres, as the ground frame has them.
        return {geology::GridFrame::placed([metres](double x, double y) {
                    // At 10 m, (3, 5) becomes (30, -50). The spacing is captured by value because
                    // the frame outlives this call.
                    return geology::FramePoint{metres * x, -(metres * y)};
                }),
                std::nullopt, placement, false};
    }
    geo::GroundFrame ground(placement->extent, placement->datum);
    return {ground.grid(), ground, placement, false};
}

}  // namespace memtool
