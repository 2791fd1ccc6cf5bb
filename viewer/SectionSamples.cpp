#include "SectionSamples.h"

#include "NumberRules.h"

namespace viewer {

SampleCell sectionSampleCell(int pressX, int pressY, std::int32_t halfDx, std::int32_t halfDy,
                             std::int32_t sampleCount, int i) {
    return {
        sheet::roundHalfEven<int>(pressX / 2.0 + static_cast<double>(i) * halfDx / sampleCount),
        sheet::roundHalfEven<int>(pressY / 2.0 + static_cast<double>(i) * halfDy / sampleCount)};
}

}  // namespace viewer
