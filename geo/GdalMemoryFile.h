#pragma once

#include <filesystem>
#include <string>

namespace geo {

// A file GDAL makes in its memory (/vsimem), under a name no other file of this process has. GDAL
// writes there; the file reaches the disk only through the one writer that never leaves a
// half-written file and keeps a replaced file's permissions.
class GdalMemoryFile {
  public:
    // `stem` and `extension` make the name: GDAL picks some drivers by the extension.
    GdalMemoryFile(const std::string& stem, const std::string& extension);
    GdalMemoryFile(const GdalMemoryFile&) = delete;
    GdalMemoryFile& operator=(const GdalMemoryFile&) = delete;
    ~GdalMemoryFile();

    const std::string& name() const { return name_; }
    // Writes what GDAL made to `target`; `what` names the file's kind for a failure's message.
    void writeTo(const std::filesystem::path& target, const std::string& what) const;

  private:
    std::string name_;
};

// Throws a failure naming the target, what could not be done and GDAL's own reason.
[[noreturn]] void failWithGdalReason(const std::filesystem::path& target, const std::string& what);

}  // namespace geo
