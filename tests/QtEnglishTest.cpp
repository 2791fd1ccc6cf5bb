#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <string>

#include "EnlargerWindow.h"
#include "ModalScript.h"
#include "QtTranslations.h"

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

}  // namespace
