#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <string>

#include "EnlargerWindow.h"
#include "ModalScript.h"
#include "QtTranslations.h"
#include "SheetFixture.h"
#include "SheetRecords.h"

namespace {

// The English interface as a reader with LANG=en_GB.UTF-8 starts it: the built-in translation
// replaces the Japanese texts of the windows and of the libraries behind them.
class QtEnglish : public ::testing::Test {
  protected:
    ui::InterfaceTranslations english_{ui::InterfaceLanguage::english};
};

TEST_F(QtEnglish, NobexAsksForASheetInEnglishAndNamesItsHelpMenuInEnglish) {
    ASSERT_TRUE(english_.complete());
    enlarger::EnlargerWindow window;
    window.show();
    std::string message;
    fixture::whenShown<QMessageBox>([&](QMessageBox* box) {
        message = box->text().toStdString();
        box->accept();
    });
    window.mainForm().action("drow")->trigger();
    EXPECT_EQ(message, "No elevation sheet has been opened yet");
    EXPECT_EQ(window.mainForm().findChild<QMenu*>("help")->title().toStdString(), "Help");
}

// The sheet library's messages, which the windows show under the file's name, in the English of
// the built-in translation, values in their places.
TEST_F(QtEnglish, TheSheetLibrarySaysWhyASheetCannotBeReadInEnglish) {
    const auto folder = fixture::freshFolder("english-sheets");
    std::filesystem::create_directory(folder / "folder.mem");
    fixture::writeBytes(folder / "empty.mem", "");
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder / "folder.mem", "A folder cannot be opened as an elevation sheet"},
        {folder / "empty.mem", "An elevation sheet needs 201 lines, but this file has only 0"},
    };
    for (const auto& [path, reason] : cases) {
        try {
            sheet::readSheetRecords(path);
            ADD_FAILURE() << path << " read";
        } catch (const sheet::SheetError& refusal) {
            EXPECT_EQ(refusal.what(), path.string() + "\n" + reason);
        }
    }
}

}  // namespace
