#include <gtest/gtest.h>

#include <QFile>
#include <QMimeDatabase>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/SheetFixture.h"

// The test's XDG_DATA_HOME holds only the installed type's package file, so these are the
// answers a file manager gets from it.
namespace {

constexpr const char* kSheetType = "application/x-elevation-sheet";

std::string typeByContent(const std::filesystem::path& path) {
    return QMimeDatabase()
        .mimeTypeForFile(QString::fromStdString(path.string()), QMimeDatabase::MatchContent)
        .name()
        .toStdString();
}

}  // namespace

TEST(SheetFileType, EverySampleSheetIsKnownByItsNameAndByItsHeader) {
    const std::filesystem::path scratch = fixture::freshFolder("file-type");
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::getenv("TOLMAR_SAMPLES"))) {
        if (entry.path().extension() != ".mem") {
            continue;
        }
        EXPECT_EQ(QMimeDatabase()
                      .mimeTypeForFile(QString::fromStdString(entry.path().string()))
                      .name()
                      .toStdString(),
                  kSheetType)
            << entry.path();
        const std::filesystem::path renamed = scratch / "sheet.dat";
        std::filesystem::copy_file(entry.path(), renamed,
                                   std::filesystem::copy_options::overwrite_existing);
        EXPECT_EQ(typeByContent(renamed), kSheetType) << entry.path();
    }
}

TEST(SheetFileType, AFileWithoutTheRecordLayoutIsNoSheetByItsContent) {
    const std::filesystem::path scratch = fixture::freshFolder("file-type-other");
    // The grid size in place, but no record end at byte 1009: a text that happens to match.
    std::string text = "52387700000199619971998200200" + std::string(1200, 'x');
    std::ofstream(scratch / "other.dat", std::ios::binary) << text;
    EXPECT_NE(typeByContent(scratch / "other.dat"), kSheetType);
}
