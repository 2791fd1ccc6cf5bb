/*
 * Keeps a short list of sheet paths in an INI file. Both add and sheets go through settings(),
 * which checks the file and opens it anew on each call, so no list is cached between calls. The
 * start folder is derived from what sheets() returns, with the samples folder as the fallback.
 */
#include "ui/qt/SheetHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <cstdio>

#include "sheet/DisplayPath.h"
#include "ui/qt/SettingsFile.h"

namespace ui {

namespace {

const QString kRecentKey = QStringLiteral("recentSheets");

}  // namespace

SheetHistory::SheetHistory(const QString& program, std::string samplesFolder)
    : program_(program), samplesFolder_(std::move(samplesFolder)) {}

std::unique_ptr<QSettings> SheetHistory::settings() const {
    const QString file = settingsFileOf(program_);
    const std::string unusable = unusableSettingsFile(file);
    if (unusable.empty()) {
        return std::make_unique<QSettings>(file, QSettings::IniFormat);
    }
    // told_ is mutable because this const method sets it; it limits the message to one for each
    // SheetHistory, although the file is checked again on every call.
    if (!told_) {
        std::fprintf(stderr, "%s: %s: %s; the recent sheets are neither read nor kept\n",
                     qPrintable(QCoreApplication::applicationName()),
                     sheet::displayPath(file.toStdString()).c_str(), unusable.c_str());
        told_ = true;
    }
    return nullptr;
}

void SheetHistory::add(const std::string& path) {
    std::unique_ptr<QSettings> kept = settings();
    if (!kept) {
        return;
    }
    // A relative path would point elsewhere once the program runs from another folder; the
    // absolute form also lets removeAll find the same sheet given in either way.
    const QString absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    QStringList recent = kept->value(kRecentKey).toStringList();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > static_cast<qsizetype>(kKept)) {
        recent.removeLast();
    }
    // The change reaches the file at the latest when kept is destroyed on return, as QSettings
    // writes out what is pending in its destructor.
    kept->setValue(kRecentKey, recent);
}

std::vector<std::string> SheetHistory::sheets() const {
    std::vector<std::string> sheets;
    std::unique_ptr<QSettings> kept = settings();
    if (!kept) {
        return sheets;
    }
    const QStringList recent = kept->value(kRecentKey).toStringList();
    // The file may have been edited by hand, so the limit is applied on reading as well as in add.
    for (const QString& path : recent.mid(0, static_cast<qsizetype>(kKept))) {
        if (!path.contains(QChar(u'\0'))) {
            sheets.push_back(path.toStdString());
        }
    }
    return sheets;
}

std::string SheetHistory::startFolder() const {
    const std::vector<std::string> recent = sheets();
    if (recent.empty()) {
        return samplesFolder_;
    }
    return QFileInfo(QString::fromStdString(recent.front())).absolutePath().toStdString();
}

std::string installedSamplesFolder() {
    // The macro must be a string literal, since it is joined to the "/" before it at compile time.
    const QDir samples(QCoreApplication::applicationDirPath() + "/" TOLMAR_SAMPLES_FROM_BINARIES);
    return samples.exists() ? samples.canonicalPath().toStdString() : std::string();
}

}  // namespace ui
