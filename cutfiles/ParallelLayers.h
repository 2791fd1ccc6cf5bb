#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "cutfiles/ModelLayout.h"

namespace cutfiles {

// Runs work(0) to work(count - 1), each once, on every core, the calling thread among them, and
// returns when all are done: the pieces are handed out in order of their index as threads come
// free. Rethrows the exception of the lowest piece that threw, once all are done. Threads that
// cannot be started leave the work to those that did.
void onEveryCore(std::size_t count, const std::function<void(std::size_t)>& work);

// buildLayers on every core: the same layers, and the same refusal naming the same layer. They
// are built a round of one a core at a time, and after each round their corners are counted in
// order, so a model too large is refused holding at most a round more than buildLayers holds.
std::vector<Layer> buildLayersInParallel(const SheetModel& sheet, const Material& material);

}  // namespace cutfiles
