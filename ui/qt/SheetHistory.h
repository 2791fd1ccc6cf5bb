#pragma once

#include <QString>
#include <string>
#include <vector>

namespace ui {

// The sheets a program opened last, newest first, kept across runs in the user's settings of that
// program; and the folder its open dialog starts in.
class SheetHistory {
  public:
    static constexpr std::size_t kKept = 10;

    // samplesFolder: where the dialog starts while there is no history; empty for no such folder.
    SheetHistory(const QString& program, std::string samplesFolder);

    // Puts the sheet first, once.
    void add(const std::string& path);
    std::vector<std::string> sheets() const;
    // The folder of the newest sheet; with none, the samples folder.
    std::string startFolder() const;

  private:
    QString program_;
    std::string samplesFolder_;
};

// The sample region of an installed program, beside its binary's folder as the install lays it
// out; empty when the program runs from elsewhere, such as a build folder.
std::string installedSamplesFolder();

}  // namespace ui
