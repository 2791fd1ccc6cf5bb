/*
 * Puts together the wording of a model's files, either in the Japanese source or through its
 * translation.
 */
#include "cutfiles/LayerText.h"

#include "wording/Translation.h"

namespace cutfiles {

std::string fileText(FileLanguage language, const char* context, const char* source) {
    return language == FileLanguage::japanese ? source : wording::translate(context, source);
}

std::string layerLabel(const SheetModel& sheet, int layerNumber, int lowerBoundMetres) {
    return sheet.code + " " + sheet.placeName + " " + std::to_string(layerNumber) + " (" +
           std::to_string(lowerBoundMetres) + " m)";
}

std::string cardCountText(FileLanguage language, int intervalMetres, std::size_t layers) {
    // The numbers go in after the text is chosen, so the lookup sees the source with %1 and %2
    // still in place.
    return wording::fill(
        fileText(language, "viewer", WORDING_NOOP("viewer", "%1ｍ間隔%2枚必要です")),
        {std::to_string(intervalMetres), std::to_string(layers)});
}

}  // namespace cutfiles
