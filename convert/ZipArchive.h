#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "convert/DocumentStream.h"

struct zip;
struct zip_stat;

namespace convert {

// A zip file opened for reading with libzip, from a file or from bytes in memory (a zip inside a
// zip). Every failure throws ConvertError naming the archive, and the entry where there is one.
class ZipArchive {
  public:
    // Takes the descriptor of an open regular file, and closes it.
    static ZipArchive openFile(int descriptor, const std::string& name);
    static ZipArchive openBytes(std::string bytes, const std::string& name);

    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ZipArchive(ZipArchive&& other) noexcept;
    ZipArchive& operator=(ZipArchive&&) = delete;
    ~ZipArchive();

    const std::string& name() const { return name_; }
    int entryCount() const;
    // The entry's name inside the archive, with its folders ("a/b.xml"); folders end in '/'.
    std::string entryName(int index) const;
    // What the archive's directory says the entry holds, for planning only: read() holds the
    // entry to it.
    std::size_t claimedSize(int index) const;
    // The entry's bytes as the reader gets them: never more than `largest`, and exactly as many
    // as the archive's directory claims, or the entry is refused. Nothing is allocated from the
    // claim before the data is there.
    std::string read(int index, std::size_t largest) const;
    // Up to `count` bytes from the entry's beginning, for a look at what it holds.
    std::string readHead(int index, std::size_t count) const;
    // The entry's bytes as a stream, as they are inflated, held to the rules of read(): an entry
    // claimed larger than `largest` is refused before anything is read, and one that is longer or
    // shorter than its claim when its bytes show it. The stream holds the archive while it lives.
    static std::unique_ptr<DocumentStream> streamEntry(std::shared_ptr<const ZipArchive> archive,
                                                       int index, std::size_t largest);

  private:
    class EntryStream;

    zip_stat statOf(int index) const;
    ZipArchive(zip* archive, std::unique_ptr<std::string> bytes, std::string name);

    zip* archive_;
    std::unique_ptr<std::string> bytes_;  // what an archive opened from memory reads
    std::string name_;
};

}  // namespace convert
