/*
 * Narrows a memory range to the whole huge pages inside it and gives madvise only those.
 */
#include "convert/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace convert {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

}  // namespace

void adviseHugePages(void* data, std::size_t size) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // The start rounds up and the end down: 3 MB to 9 MB becomes 4 MB to 8 MB.
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + size) & ~(kHugePage - 1);
    if (first < last) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

}  // namespace convert
