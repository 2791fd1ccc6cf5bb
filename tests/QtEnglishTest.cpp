#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BedSequence.h"
#include "EnlargedSheet.h"
#include "EnlargerWindow.h"
#include "MapPlacement.h"
#include "ModalScript.h"
#include "QtTranslations.h"
#include "SheetFixture.h"
#include "SheetRecords.h"
#include "Translation.h"
#include "WindowServices.h"

namespace {

// The English interface as a reader with LANG=en_GB.UTF-8 starts it: the built-in translation
// replaces the Japanese texts of the windows and of the libraries behind them. A test resets it
// to see the same windows in Japanese.
class QtEnglish : public ::testing::Test {
  protected:
    std::optional<ui::InterfaceTranslations> english_{std::in_place,
                                                      ui::InterfaceLanguage::english};
};

std::string textOf(ui::QtForm& form, const std::string& name) {
    return qobject_cast<QLineEdit*>(form.control(name))->text().toStdString();
}

std::string questionSeen(QMessageBox* box) {
    return "[" + box->windowTitle().toStdString() + "] " + box->text().toStdString();
}

// What a reader of nobex sees in the interface language, in order, from its menus to the
// question before it ends, while opening the Gotemba sample through the open dialog, drawing it
// at a 5 m interval and writing the window at (40, 50) to `target` through the save dialog.
struct NobexWalk {
    std::vector<std::string> seen;
    std::string written;
};

NobexWalk walkNobex(const std::filesystem::path& target) {
    const char* samples = std::getenv("TOLMAR_SAMPLES");
    EXPECT_NE(samples, nullptr);
    const QString sheet = QString(samples ? samples : ".") + "/5238/523877.mem";
    NobexWalk walk;
    std::vector<std::string>& seen = walk.seen;
    enlarger::EnlargerWindow window;
    window.show();
    ui::QtForm& main = window.mainForm();
    for (const char* name : {"open", "fopen", "savefile", "exit", "drow"}) {
        seen.push_back(main.action(name)->text().section('\t', 0, 0).toStdString());
    }

    auto seeFilterAndAnswer = [&seen](const QString& path, std::function<void()> next) {
        fixture::whenShown<QFileDialog>([&seen, path, next](QFileDialog* dialog) {
            seen.push_back(dialog->nameFilters().join(";").toStdString());
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            seen.push_back(edit->text().toStdString());
            edit->setText(path);
            if (next) {
                next();
            }
            QTest::keyClick(edit, Qt::Key_Return);
        });
    };
    seeFilterAndAnswer(sheet, [&seen] {
        fixture::whenShown<QMessageBox>([&seen](QMessageBox* question) {
            seen.push_back(questionSeen(question));
            question->button(QMessageBox::Ok)->click();
        });
    });
    main.action("fopen")->trigger();
    for (const char* box : {"Text1", "Text3", "Text4", "Text2"}) {
        seen.push_back(textOf(main, box));
    }

    fixture::whenShown<QInputDialog>([&](QInputDialog* input) {
        seen.push_back(textOf(main, "Text1"));  // what the window says while it waits
        seen.push_back(input->labelText().toStdString());
        input->setTextValue("5");
        input->accept();
    });
    main.action("drow")->trigger();
    seen.push_back(textOf(main, "Text2"));

    QWidget* overview = main.control("Picture1");
    qobject_cast<QPushButton*>(main.control("Command1"))->click();
    QTest::mousePress(overview, Qt::LeftButton, {}, QPoint(40, 50));
    seeFilterAndAnswer(QString::fromStdString(target.string()), {});
    QTest::mouseRelease(overview, Qt::LeftButton, {}, QPoint(40, 50));
    walk.written = fixture::bytesOf(target);

    // Ended as its user ends it, inside the running event loop: File → Exit, then Yes.
    QTimer watchdog;  // a program that does not end must fail the walk, not hang the suite
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(99); });
    watchdog.start(20000);
    QTimer::singleShot(0, &main, [&] {
        fixture::whenShown<QMessageBox>([&seen](QMessageBox* question) {
            seen.push_back(questionSeen(question));
            question->button(QMessageBox::Yes)->click();
        });
        main.action("exit")->trigger();
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(main.isVisible());
    return walk;
}

TEST_F(QtEnglish, NobexAsksForASheetInEnglishAndNamesItsHelpMenuInEnglish) {
    ASSERT_TRUE(english_->complete());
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
    std::string about;
    fixture::whenShown<QMessageBox>([&](QMessageBox* box) {
        about = questionSeen(box);
        box->accept();
    });
    window.mainForm().findChild<QAction*>("about")->trigger();
    EXPECT_NE(about.find("[About] <b>nobex "), std::string::npos) << about;
    EXPECT_NE(about.find("<p>Interpolates a 40 × 40 cell window of an elevation sheet five times "
                         "into a 10 m enlarged sheet</p>"),
              std::string::npos)
        << about;
}

TEST_F(QtEnglish, NobexOpensDrawsEnlargesAndExitsInEnglishAndWritesTheSheetItWritesInJapanese) {
    ASSERT_TRUE(english_->complete());
    const std::filesystem::path folder = fixture::freshFolder("english-nobex");
    const NobexWalk english = walkNobex(folder / "english.mem");
    EXPECT_EQ(english.seen, (std::vector<std::string>{
                                "File",
                                "Open Sheet",
                                "Save as BMP",
                                "Exit",
                                "Draw",
                                "Elevation sheets (*.mem)",
                                "",
                                "[Confirm] Open 御殿場?",
                                "御殿場",
                                "Max 1415m",
                                "Min 118m",
                                " 1149 m and up in white",
                                "Drawing 御殿場…",
                                "Interval [m]",
                                " 1915 m and up in white",
                                "Elevation sheets (*.mem)",
                                "523877_40_50.mem",
                                "[] Exit the program?",
                            }));

    english_.reset();
    const NobexWalk japanese = walkNobex(folder / "japanese.mem");
    EXPECT_EQ(japanese.seen, (std::vector<std::string>{
                                 "ファイル",
                                 "数値地図を開く",
                                 "BMPで保存",
                                 "終了",
                                 "描画",
                                 "数値地図ファイル (*.mem)",
                                 "",
                                 "[確認] 御殿場を開いてよろしいか？",
                                 "御殿場",
                                 "最大1415m",
                                 "最小118m",
                                 " 1149ｍ以上は白色表示",
                                 "御殿場の描画作業中です",
                                 "間隔     [m]",
                                 " 1915ｍ以上は白色表示",
                                 "数値地図ファイル (*.mem)",
                                 "523877_40_50.mem",
                                 "[] 終了しますか",
                             }));
    ASSERT_FALSE(english.written.empty());
    EXPECT_EQ(english.written, japanese.written);
}

// The plain libraries make their messages when they fail, for whichever window shows them.
TEST_F(QtEnglish, TheLibrariesBehindTheWindowsFailInEnglish) {
    enlarger::EnlargerGrid tooHigh;
    tooHigh.set(17, 42, 10000);
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { geology::parseThicknesses(" ，"); }, "No thickness was entered"},
        {[] { geology::parseThicknesses("20, -5"); },
         "Enter the thicknesses as positive numbers (m) separated by commas: 20, -5"},
        {[] { geology::parseThicknesses("1,2,3,4,5,6,7,8,9"); }, "At most 8 beds"},
        {[] { throw ui::DialogCancelled(); }, "Cancelled"},
        {[&] { enlarger::buildEnlargedRecords({}, tooHigh); },
         "A cell of the enlarged sheet reaches 10000 m or more (row 17, column 42: 10000 m).\n"
         "The sheet's five-digit fields cannot hold it, so nothing is saved."},
        {[] { throw std::runtime_error(wording::translate("geo", geo::kNoWindowNote)); },
         "The enlarged sheet's extent cannot be told from its file name (code_X_Y.mem), so no "
         "world file is written"},
    };
    for (const auto& [fail, english] : cases) {
        try {
            fail();
            ADD_FAILURE() << "no failure for: " << english;
        } catch (const std::exception& failure) {
            EXPECT_EQ(failure.what(), english);
        }
    }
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
