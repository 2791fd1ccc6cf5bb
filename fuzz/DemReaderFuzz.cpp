// Any bytes, read as a DEM file: either a clear ConvertError or a tile whose cells fill its grid
// and hold data or NaN, within single precision. The head read from the same bytes, which a batch
// schedules its sheets by, says what the whole file says.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "convert/ConvertError.h"
#include "convert/DemReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto head = convert::readDemHead(bytes);
    try {
        const convert::DemTile tile = convert::readDemTile(bytes, "fuzz.xml");
        if (tile.columns < 1 || tile.rows < 1 || tile.columns > 2250 || tile.rows > 1500 ||
            tile.metres.size() != static_cast<std::size_t>(tile.columns) * tile.rows) {
            std::abort();
        }
        for (float metres : tile.metres) {
            if (std::isinf(metres)) {
                std::abort();
            }
        }
        if (head &&
            (head->mesh != tile.mesh || head->columns != tile.columns || head->rows != tile.rows)) {
            std::abort();
        }
    } catch (const convert::ConvertError&) {
    }
    return 0;
}
