#include "cutfiles/LayerText.h"

namespace cutfiles {

std::string layerLabel(const SheetModel& sheet, const Layer& layer) {
    return sheet.code + " " + sheet.placeName + " " + std::to_string(layer.number) + " (" +
           std::to_string(layer.lowerBoundMetres) + " m)";
}

std::string cardCountText(int intervalMetres, std::size_t layers) {
    return std::to_string(intervalMetres) + "ｍ間隔" + std::to_string(layers) + "枚必要です";
}

}  // namespace cutfiles
