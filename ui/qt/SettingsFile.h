#pragma once

#include <QString>
#include <string>

namespace ui {

// Where a program of the suite keeps its settings: "tolmar/<program>.conf" in the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config), the file QSettings("tolmar", program)
// uses.
QString settingsFileOf(const QString& program);

// The largest settings file that is read: the few lines of a history, with room to spare.
inline constexpr long long kLargestSettingsFile = 1024 * 1024;

// Why the settings file must be left alone, or empty when it may be read and written. QSettings
// opens the file wherever a link leads and reads it whole, and writes it back by renaming a new
// file over it, taking a lock file beside it first: a FIFO there blocks the start of the program,
// a huge file is read into memory, and a link to a device has the device replaced. Only a regular
// file of sane size (or a link to one), or nothing yet, is used; so is its lock file.
std::string unusableSettingsFile(const QString& file);

}  // namespace ui
