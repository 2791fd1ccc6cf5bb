/*
 * Builds the path of a program's settings file and checks that path, then the lock path beside it,
 * by file status alone without opening either; the answer is a reason in words.
 */
#include "ui/qt/SettingsFile.h"

#include <sys/stat.h>

#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace ui {

namespace {

// Why the path is neither absent nor a regular file of sane size (following a link), or empty.
std::string unusable(const QString& path) {
    const QByteArray name = path.toLocal8Bit();
    struct stat status {};
    if (lstat(name.constData(), &status) != 0) {
        return errno == ENOENT ? std::string() : std::strerror(errno);
    }
    // lstat described the link itself; stat overwrites status with the target's, so the type and
    // size checks below judge the target.
    if (S_ISLNK(status.st_mode) && stat(name.constData(), &status) != 0) {
        return errno == ENOENT ? "a symbolic link to a missing file" : std::strerror(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return "not a regular file";
    }
    if (status.st_size > kLargestSettingsFile) {
        return "larger than 1 MB";
    }
    return {};
}

}  // namespace

QString settingsFileOf(const QString& program) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/tolmar/" +
           program + ".conf";
}

std::string unusableSettingsFile(const QString& file) {
    std::string reason = unusable(file);
    // The lock file is looked at only once the settings file has passed, so the first failure
    // found is the one reported.
    if (reason.empty() && !(reason = unusable(file + ".lock")).empty()) {
        reason = "its lock file: " + reason;
    }
    return reason;
}

}  // namespace ui
