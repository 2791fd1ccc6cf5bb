#include "ui/qt/SheetHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

namespace ui {

namespace {

const QString kRecentKey = QStringLiteral("recentSheets");

}  // namespace

SheetHistory::SheetHistory(const QString& program, std::string samplesFolder)
    : program_(program), samplesFolder_(std::move(samplesFolder)) {}

void SheetHistory::add(const std::string& path) {
    QSettings settings("tolmar", program_);
    const QString absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath();
    QStringList recent = settings.value(kRecentKey).toStringList();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > static_cast<qsizetype>(kKept)) {
        recent.removeLast();
    }
    settings.setValue(kRecentKey, recent);
}

std::vector<std::string> SheetHistory::sheets() const {
    std::vector<std::string> sheets;
    const QStringList recent = QSettings("tolmar", program_).value(kRecentKey).toStringList();
    for (const QString& path : recent.mid(0, static_cast<qsizetype>(kKept))) {
        sheets.push_back(path.toStdString());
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
    const QDir samples(QCoreApplication::applicationDirPath() + "/" TOLMAR_SAMPLES_FROM_BINARIES);
    return samples.exists() ? samples.canonicalPath().toStdString() : std::string();
}

}  // namespace ui
