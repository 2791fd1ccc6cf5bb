#include "viewer/ModelCutSheet.h"

#include "sheet/SheetRecords.h"

namespace viewer {

cutfiles::SheetModel modelCutSheet(const ViewerState& state, const ViewerParams& params) {
    cutfiles::SheetModel sheet;
    // The code's characters are digits in any sheet that loaded.
    for (char32_t c : sheet::charactersAt(state.headerRecord, 1, 6)) {
        sheet.code += static_cast<char>(c);
    }
    sheet.placeName = state.placeName;
    sheet.elevation = state.elevation;
    sheet.cellMetres = params.cellSpacingMetres;
    sheet.minHeightText = state.minHeightText;
    sheet.maxHeightText = state.maxHeightText;
    return sheet;
}

}  // namespace viewer
