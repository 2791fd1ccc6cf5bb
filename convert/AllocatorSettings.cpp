/*
 * Fixes glibc's mmap threshold at 1 MiB and allows one arena.
 */
#include "convert/AllocatorSettings.h"

#include <malloc.h>

namespace convert {

void setAllocatorForConversions() {
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_ARENA_MAX, 1);
}

}  // namespace convert
