#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "convert/Conversion.h"

namespace convert {

// Of the sheets the inputs cover (at least one, in code order), the one to make; nothing to
// make none.
using SheetChoice = std::function<std::optional<std::size_t>(const std::vector<Mesh>& sheets)>;

// The 50 m sheet `choose` picks of those the inputs cover, made as convertDownloads makes it,
// through the same reading, within the same memory and with the same refusals, but kept in the
// outcome's bytes: nothing is written. Nothing when `choose` declines. The chosen sheet's own
// failure, and whatever stops convertDownloads, throw ConvertError; the other sheets are made and
// dropped as they come, so that no more than the chosen sheet's bytes are held.
std::optional<SheetOutcome> convertSheetInMemory(const std::vector<std::filesystem::path>& inputs,
                                                 const SheetChoice& choose);

}  // namespace convert
