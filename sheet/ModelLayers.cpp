/*
 * Works out from the texts of a sheet's lowest and highest elevation which layers it spans.
 */
#include "sheet/ModelLayers.h"

#include <cmath>

#include "sheet/NumberRules.h"

namespace sheet {

ModelLayerRange modelLayerRange(const std::string& minHeightText, const std::string& maxHeightText,
                                int interval) {
    const auto a =
        roundHalfEven<std::int16_t>(std::floor(parseLeadingNumber(minHeightText) / interval));
    // The limit is exclusive: 12 to 95 at interval 10 gives 1, 10 and a count of 9.
    const auto b =
        roundHalfEven<std::int16_t>(std::floor(parseLeadingNumber(maxHeightText) / interval) + 1);
    return {a, b, static_cast<std::int16_t>(b - a)};
}

}  // namespace sheet
