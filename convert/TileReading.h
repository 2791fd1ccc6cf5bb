#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "convert/DemTile.h"

namespace convert {

// What the documents being read, the tiles read but not yet handed on and the tiles held by the
// receiver may take together, in bytes. With what the program itself takes, a batch stays
// within 256 MB.
inline constexpr std::size_t kReadingMemory = 176 << 20;

struct TileReading {
    unsigned jobs = 1;                                      // threads that read, at least one
    std::size_t memory = kReadingMemory;                    // see above
    std::function<std::size_t(std::size_t index)> cellsOf;  // of the tile of document `index`
    // Whether document `index` is in UTF-8, which is read as it comes (see readDemTile).
    std::function<bool(std::size_t index)> readAsItComes;
    std::function<std::size_t()> heldBytes;  // of the tiles handed on and held
};

// Reads every document of the inputs (forEachPendingDemDocument) into a tile, several at once,
// and hands each with its index to `use` on the calling thread in the documents' order: the same
// calls as reading them one by one. A document is begun only when the documents under way, their
// tiles and the tiles held leave room for it in `reading.memory`, or when none is under way; a
// document read as it comes takes its window (kStreamedDocumentBytes), one read whole its bytes.
// A document that cannot be read throws its ConvertError when its turn comes; a failure of the
// walk itself throws once every document before it has been handed on.
void readTilesInOrder(const std::vector<std::filesystem::path>& inputs, const TileReading& reading,
                      const std::function<void(DemTile tile, std::size_t index)>& use);

}  // namespace convert
