#pragma once

#include <filesystem>
#include <string_view>

// Writing where a reader takes the bytes as they come: a FIFO, a character device, a descriptor.
namespace sheet {

// The descriptor that `target` names, through any symbolic links, when it names one of this
// process's own (/dev/stdout, /dev/fd/1, /proc/self/fd/1); -1 for any other path.
int ownDescriptorNamed(const std::filesystem::path& target);

// Writes the bytes through the descriptor, which stays open. Throws naming `target`.
void writeToDescriptor(const std::filesystem::path& target, int descriptor, std::string_view bytes);

// Opens the FIFO or character device for writing, writes the bytes and closes it. A FIFO without
// a reader is waited for unless `waitForReader` is false, when it is refused. Throws naming it.
void writeThroughStream(const std::filesystem::path& target, std::string_view bytes,
                        bool waitForReader);

}  // namespace sheet
