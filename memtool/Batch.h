#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace memtool {

// Independent pieces of work, numbered 0 to count - 1, spread over worker threads while their
// results are taken in order on the calling thread.
struct Batch {
    std::size_t count = 0;
    // Does piece k on some thread; must not throw.
    std::function<void(std::size_t)> work;
    // Takes piece k's result on the calling thread, for k = 0, 1, 2, ... in turn, as soon as it
    // and every piece before it are done.
    std::function<void(std::size_t)> taken;
    // For each piece, an earlier one that must be done before it starts (two pieces that write
    // the same file); empty when none has to wait.
    std::vector<std::optional<std::size_t>> waitsFor;
};

// Runs the batch on up to `jobs` threads; one job runs it all on the calling thread. Threads that
// cannot be started are told of on `err` and the work goes on with those that did start.
void runBatch(const Batch& batch, unsigned jobs, std::ostream& err);

// Every core the machine reports, at least one.
unsigned allCores();

}  // namespace memtool
