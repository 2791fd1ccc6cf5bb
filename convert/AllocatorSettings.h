#pragma once

namespace convert {

// Sets the C allocator of a program that converts downloads as the conversion's memory bound
// needs it. Documents and tiles, megabytes each, are read on several threads. A fixed threshold
// keeps each in a mapping of its own that goes back to the system when it is freed; the
// allocator's own threshold would grow to their size and keep them in heaps that hold on to what
// is freed, past the bound. The little else the threads allocate shares one heap: a heap of its
// own for each thread reserves 64 MB of address space. Called at the start of the program, before
// any thread.
void setAllocatorForConversions();

}  // namespace convert
