#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <string>
#include <vector>

namespace ui {

// The sheets a program opened last, newest first, kept across runs in the user's settings of that
// program; and the folder its open dialog starts in. A settings file that may not be used (see
// unusableSettingsFile) is neither read nor written: the history is then empty and forgets, and
// the program says so once on its standard error.
class SheetHistory {
  public:
    static constexpr std::size_t kKept = 10;

    // samplesFolder: where the dialog starts while there is no history; empty for no such folder.
    SheetHistory(const QString& program, std::string samplesFolder);

    // Puts the sheet first, once.
    void add(const std::string& path);
    // The paths as the settings hold them; an entry no file can have (a NUL in it) is left out.
    std::vector<std::string> sheets() const;
    // The folder of the newest sheet; with none, the samples folder.
    std::string startFolder() const;

  private:
    // The settings, or nothing when their file may not be used.
    std::unique_ptr<QSettings> settings() const;

    QString program_;
    std::string samplesFolder_;
    mutable bool told_ = false;
};

// The sample region of an installed program, beside its binary's folder as the install lays it
// out; empty when the program runs from elsewhere, such as a build folder.
std::string installedSamplesFolder();

}  // namespace ui
