#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "EnlargerWindow.h"
#include "ModalScript.h"
#include "QtTranslations.h"
#include "ViewerWindow.h"

namespace {

// The English interface as a reader with LANG=en_GB.UTF-8 starts it: the built-in translation
// replaces the Japanese texts of the windows and of the libraries behind them. A test may go
// back to the programs' own Japanese to set a scenario beside the same one in English.
class QtEnglish : public ::testing::Test {
  protected:
    QtEnglish() { english_.emplace(ui::InterfaceLanguage::english); }
    void speakJapanese() { english_.reset(); }
    void speakEnglish() { english_.emplace(ui::InterfaceLanguage::english); }

    std::optional<ui::InterfaceTranslations> english_;
};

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
}

QString sample(const char* relative) {
    const char* samples = std::getenv("TOLMAR_SAMPLES");
    return QString(samples ? samples : ".") + "/" + relative;
}

std::string textOf(ui::QtForm& form, const std::string& name) {
    QWidget* control = form.control(name);
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        return box->text().toStdString();
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        return button->text().toStdString();
    }
    return qobject_cast<QLabel*>(control)->text().toStdString();
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What a reader of tolmar sees along one session, and the picture it leaves.
struct TolmarSession {
    std::string openQuestion, openQuestionTitle;
    std::string titleAfterLoad, statusAfterLoad, highestAfterLoad, legendAfterLoad;
    std::string intervalCaption, intervalPrompt, intervalOk, intervalDown, intervalUp;
    std::string legendAfterRedraw;
    std::string sectionPrompt, sectionCaption, sectionRatio, sectionSave;
    std::string saveQuestion;
    std::string picture;
    std::string exitQuestion;
    int exitStatus = -1;
};

// Opens the 523877 sample through the real open dialog and its question, redraws the relief map
// one interval step up, draws a section across it, saves the picture through File and ends
// through File → Exit, as a user of the program's main() does.
TolmarSession runTolmarSession(const std::filesystem::path& folder) {
    TolmarSession seen;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    ui::QtForm& main = window.mainForm();

    fixture::answerFileDialog(sample("5238/523877.mem"), nullptr, [&seen] {
        fixture::whenShown<QMessageBox>([&seen](QMessageBox* question) {
            seen.openQuestion = question->text().toStdString();
            seen.openQuestionTitle = question->windowTitle().toStdString();
            question->button(QMessageBox::Ok)->click();
        });
    });
    main.action("fopen")->trigger();
    seen.titleAfterLoad = main.windowTitle().toStdString();
    seen.statusAfterLoad = textOf(main, "Text1");
    seen.highestAfterLoad = textOf(main, "Text3");
    seen.legendAfterLoad = textOf(main, "Text2");

    main.action("drow")->trigger();
    ui::QtForm* interval = window.services().form("Form3");
    if (!interval) {
        ADD_FAILURE() << "the interval dialog did not open";
        return seen;
    }
    seen.intervalCaption = interval->windowTitle().toStdString();
    seen.intervalPrompt = textOf(*interval, "Label1");
    seen.intervalOk = textOf(*interval, "Command3");
    seen.intervalDown = textOf(*interval, "Command1");
    seen.intervalUp = textOf(*interval, "Command2");
    qobject_cast<QPushButton*>(interval->control("Command2"))->click();
    qobject_cast<QPushButton*>(interval->control("Command3"))->click();
    QApplication::processEvents();
    seen.legendAfterRedraw = textOf(main, "Text2");

    main.action("profile")->trigger();
    seen.sectionPrompt = textOf(main, "Text12");
    QWidget* map = main.control("Picture1");
    QTest::mousePress(map, Qt::LeftButton, {}, {10, 244});
    QTest::mouseMove(map, {390, 252});
    QTest::mouseRelease(map, Qt::LeftButton, {}, {390, 252});
    ui::QtForm* section = window.services().form("Form2");
    if (!section) {
        ADD_FAILURE() << "the section window did not open";
        return seen;
    }
    seen.sectionCaption = section->windowTitle().toStdString();
    seen.sectionRatio = textOf(*section, "Text1");
    seen.sectionSave = textOf(*section, "Command4");

    const std::filesystem::path picture = folder / "gotemba.bmp";
    fixture::answerFileDialog(QString::fromStdString((folder / "gotemba").string()), nullptr,
                              [&seen] {
                                  fixture::whenShown<QMessageBox>([&seen](QMessageBox* question) {
                                      seen.saveQuestion = question->text().toStdString();
                                      question->button(QMessageBox::Ok)->click();
                                  });
                              });
    main.action("savefile")->trigger();
    seen.picture = bytesOf(picture);

    QTimer watchdog;  // a program that does not end must fail the case, not hang the suite
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(99); });
    watchdog.start(20000);
    QTimer::singleShot(0, &main, [&main, &seen] {
        fixture::whenShown<QMessageBox>([&seen](QMessageBox* question) {
            seen.exitQuestion = question->text().toStdString();
            question->button(QMessageBox::Yes)->click();
        });
        main.action("exit")->trigger();
    });
    seen.exitStatus = QApplication::exec();
    return seen;
}

TEST_F(QtEnglish, TolmarWalksASessionInEnglishAndSavesTheSamePictureAsInJapanese) {
    ASSERT_TRUE(english_->complete());
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tolmar-english-" + std::to_string(QApplication::applicationPid()));
    speakJapanese();
    const TolmarSession japanese = runTolmarSession(folder / "ja");
    speakEnglish();
    const TolmarSession english = runTolmarSession(folder / "en");
    std::filesystem::remove_all(folder);

    EXPECT_EQ(japanese.openQuestion, "御殿場を開いてよろしいか？");
    EXPECT_EQ(english.openQuestion, "Open 御殿場?");
    EXPECT_EQ(english.openQuestionTitle, "Confirm");
    EXPECT_EQ(english.titleAfterLoad, "tolmar (for GSI elevation sheets) - 御殿場 (523877.mem)");
    EXPECT_EQ(english.statusAfterLoad, "御殿場");
    EXPECT_EQ(english.highestAfterLoad, "Max " + japanese.highestAfterLoad.substr(6));
    EXPECT_EQ(japanese.legendAfterLoad, " 766ｍ以上は白色表示");
    EXPECT_EQ(english.legendAfterLoad, "White from 766m");
    EXPECT_EQ(english.intervalCaption, "Elevation Interval");
    EXPECT_EQ(english.intervalPrompt, "Set the elevation interval with UP and DOWN");
    EXPECT_EQ(english.intervalOk, "OK");
    EXPECT_EQ(english.intervalDown, "DOWN");
    EXPECT_EQ(english.intervalUp, "UP");
    EXPECT_EQ(english.legendAfterRedraw, "White from 1149m");
    EXPECT_EQ(english.sectionPrompt, "Drag from the section's start to its end");
    EXPECT_EQ(english.sectionCaption, "Section");
    EXPECT_EQ(japanese.sectionRatio, "鉛直水平比= 1");
    EXPECT_EQ(english.sectionRatio, "Exaggeration= 1");
    EXPECT_EQ(english.sectionSave, "Save Img");
    EXPECT_EQ(english.saveQuestion, "Save " + (folder / "en" / "gotemba.bmp").string() + "?");
    ASSERT_EQ(english.picture.substr(0, 2), "BM");
    EXPECT_TRUE(english.picture == japanese.picture) << "the pictures differ";
    EXPECT_EQ(japanese.exitQuestion, "終了しますか");
    EXPECT_EQ(english.exitQuestion, "Exit the program?");
    EXPECT_EQ(english.exitStatus, 0);
}

TEST_F(QtEnglish, Tolmar2AsksAboutPartOfTheSheetAndNamesItsCommandsInEnglish) {
    viewer::ViewerWindow window(viewer::tolmar2Params);
    window.show();
    ui::QtForm& main = window.mainForm();
    EXPECT_EQ(main.windowTitle().toStdString(), "tolmar2 (for 5× enlarged sheets)");
    EXPECT_EQ(main.findChild<QMenu*>("open")->title().toStdString(), "File");
    EXPECT_EQ(main.action("exit")->text().toStdString(), "Exit");
    EXPECT_EQ(main.findChild<QMenu*>("shot")->title().toStdString(), "Tools");
    std::string question;
    fixture::answerFileDialog(sample("enlarged/523877_crater.mem"), nullptr, [&question] {
        fixture::whenShown<QMessageBox>([&question](QMessageBox* box) {
            question = box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        });
    });
    main.action("fopen")->trigger();
    EXPECT_EQ(question, "Open part of 御殿場?");
    EXPECT_EQ(textOf(main, "Text3").substr(0, 4), "Max ");
}

}  // namespace
