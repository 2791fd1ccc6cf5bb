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
constexpr const char* kEnlargedType = "application/x-enlarged-elevation-sheet";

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

// nobex's names, <code>_<x>_<y>.mem, make an enlarged sheet, for tolmar2, by their name alone;
// the header is its source's. Every row a window can start at, in any case; no other name.
TEST(SheetFileType, NobexsNamesMakeTheEnlargedSheetTypeASubclassOfTheSheet) {
    const std::filesystem::path scratch = fixture::freshFolder("file-type-enlarged");
    const std::pair<const char*, const char*> cases[] = {
        {"523877_55_105.mem", kEnlargedType},  {"523877_0_0.mem", kEnlargedType},
        {"523877_159_159.MEM", kEnlargedType}, {"523877.mem", kSheetType},
        {"523877_55_160.mem", kSheetType},     {"523877_crater.mem", kSheetType},
    };
    const std::filesystem::path sample =
        std::filesystem::path(std::getenv("TOLMAR_SAMPLES")) / "5238/523877.mem";
    for (const auto& [name, type] : cases) {
        std::filesystem::copy_file(sample, scratch / name);
        const QMimeType found =
            QMimeDatabase().mimeTypeForFile(QString::fromStdString((scratch / name).string()));
        EXPECT_EQ(found.name().toStdString(), type) << name;
        EXPECT_TRUE(found.inherits(kSheetType)) << name;
    }
}
