#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct zip;

namespace convert {

// A zip file opened for reading with libzip, from a file or from bytes in memory (a zip inside a
// zip). Every failure throws ConvertError naming the archive, and the entry where there is one.
class ZipArchive {
  public:
    static ZipArchive openFile(const std::filesystem::path& path, const std::string& name);
    static ZipArchive openBytes(std::string bytes, const std::string& name);

    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    ~ZipArchive();

    const std::string& name() const { return name_; }
    int entryCount() const;
    // The entry's name inside the archive, with its folders ("a/b.xml"); folders end in '/'.
    std::string entryName(int index) const;
    std::string read(int index) const;

  private:
    ZipArchive(zip* archive, std::unique_ptr<std::string> bytes, std::string name);

    zip* archive_;
    std::unique_ptr<std::string> bytes_;  // what an archive opened from memory reads
    std::string name_;
};

}  // namespace convert
