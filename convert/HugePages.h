#pragma once

#include <cstddef>

namespace convert {

// Asks the system to back the whole 2 MB pages within [data, data + size) with huge pages, before
// they are first touched: a document or a tile of megabytes then costs a few page faults instead
// of thousands, which on many threads at once contend for the process's memory map. Only advice:
// nothing changes where it is not taken.
void adviseHugePages(void* data, std::size_t size);

}  // namespace convert
