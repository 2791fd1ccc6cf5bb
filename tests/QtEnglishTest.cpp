/*
 * Drives the three programs' windows with the built-in English translation installed and compares
 * the texts they show, the errors of the libraries behind them and the files they write with fixed
 * expectations. The fixture holds the translation in an optional, so a test can drop it, run the
 * same scenario in Japanese and put the two results side by side. A scenario runs as one function
 * that collects texts in a struct, and the test does the comparing afterwards. Modal dialogs block
 * the call that raises them, so the handler that answers one is set up before the action is
 * triggered. A nested dialog gets its handler from inside the handling of the first.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "enlargement/EnlargedSheet.h"
#include "enlarger/qt/EnlargerWindow.h"
#include "geo/MapPlacement.h"
#include "geology/BedSequence.h"
#include "sheet/SheetRecords.h"
#include "support/ModalScript.h"
#include "support/SheetFixture.h"
#include "ui/WindowServices.h"
#include "ui/qt/QtTranslations.h"
#include "viewer/qt/ViewerWindow.h"
#include "wording/Translation.h"

namespace {

// The English interface as a reader with LANG=en_GB.UTF-8 starts it: the built-in translation
// replaces the Japanese texts of the windows and of the libraries behind them. A test may go
// back to the programs' own Japanese to set a scenario beside the same one in English.
class QtEnglish : public ::testing::Test {
  protected:
    // Runs before the test body, so windows made there are built with the translation already in
    // place.
    QtEnglish() { english_.emplace(ui::InterfaceLanguage::english); }
    // Destroys the held translation object, which is what brings the Japanese texts back. After
    // this english_ is empty and must not be dereferenced until speakEnglish() has filled it
    // again. Windows made earlier are gone by the time the tests switch, because each scenario
    // function owns its window.
    void speakJapanese() { english_.reset(); }
    void speakEnglish() { english_.emplace(ui::InterfaceLanguage::english); }

    // Engaged while the interface speaks English, empty while it speaks Japanese. As a member it
    // lasts until the test body and its local windows have ended.
    std::optional<ui::InterfaceTranslations> english_;
};

// Tries a line edit, then a push button, then takes the control for a label. The last cast is used
// unchecked, so the name must belong to one of these three kinds.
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

// Puts title and text into one string so that a single comparison covers both. A box with an empty
// title gives "[] Exit the program?", which is how the expected lists show the exit question.
std::string questionSeen(QMessageBox* box) {
    return "[" + box->windowTitle().toStdString() + "] " + box->text().toStdString();
}

QString sample(const char* relative) {
    // Read on each call; when the variable is unset, the path is taken relative to the current
    // directory.
    const char* samples = std::getenv("TOLMAR_SAMPLES");
    return QString(samples ? samples : ".") + "/" + relative;
}

// What a reader of nobex sees in the interface language, in order, from its menus to the
// question before it ends, while opening the Gotemba sample through the open dialog, drawing it
// at a 5 m interval and writing the window at (40, 50) to `target` through the save dialog.
struct NobexWalk {
    // One entry per text, in the order met. The comparison is on the whole list, so a new text
    // read in walkNobex needs its place in both the English and the Japanese list.
    std::vector<std::string> seen;
    // The bytes of the enlarged sheet as read back from disk, for comparing the two languages'
    // output.
    std::string written;
};

NobexWalk walkNobex(const std::filesystem::path& target) {
    const QString sheet = sample("5238/523877.mem");
    NobexWalk walk;
    // An alias into walk, which outlives the handlers below that capture it by reference.
    std::vector<std::string>& seen = walk.seen;
    enlarger::EnlargerWindow window;
    window.show();
    ui::QtForm& main = window.mainForm();
    for (const char* name : {"open", "fopen", "savefile", "exit", "drow"}) {
        // A menu text may carry its shortcut after a tab, and only the part before it is wording.
        seen.push_back(main.action(name)->text().section('\t', 0, 0).toStdString());
    }

    // Sets up the answer to one file dialog and returns before that dialog exists. The handler
    // therefore copies path and next, while seen may stay a reference because it belongs to
    // walkNobex.
    auto seeFilterAndAnswer = [&seen](const QString& path, std::function<void()> next) {
        fixture::whenShown<QFileDialog>([&seen, path, next](QFileDialog* dialog) {
            seen.push_back(dialog->nameFilters().join(";").toStdString());
            // The name field inside Qt's own file dialog is found by its object name. Its text is
            // recorded before it is overwritten, so the list shows what the program proposed:
            // nothing when opening, 523877_40_50.mem when saving.
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            seen.push_back(edit->text().toStdString());
            edit->setText(path);
            // The follow-up handler has to be waiting before Return is pressed, since Return
            // accepts the dialog and the program may raise its question straight away. An empty
            // function means that no question is expected.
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
    // Returns after both the file dialog and the question have been answered, so the text fields
    // read next belong to the opened sheet.
    main.action("fopen")->trigger();
    for (const char* box : {"Text1", "Text3", "Text4", "Text2"}) {
        seen.push_back(textOf(main, box));
    }

    // Capturing everything by reference is sound here because the handler runs inside the
    // trigger() call below, while the locals still exist.
    fixture::whenShown<QInputDialog>([&](QInputDialog* input) {
        seen.push_back(textOf(main, "Text1"));  // what the window says while it waits
        seen.push_back(input->labelText().toStdString());
        input->setTextValue("5");
        input->accept();
    });
    main.action("drow")->trigger();
    // The same field was read once after opening. The second reading shows the effect of the new
    // interval: White from 1149m has become White from 1915m.
    seen.push_back(textOf(main, "Text2"));

    QWidget* overview = main.control("Picture1");
    // The order matters: Command1 is clicked first, then the press marks the window's position,
    // and the release brings up the save dialog. The dialog's handler is therefore set up between
    // press and release. Pressing and releasing at (40, 50) gives the proposed name its _40_50.
    qobject_cast<QPushButton*>(main.control("Command1"))->click();
    QTest::mousePress(overview, Qt::LeftButton, {}, QPoint(40, 50));
    seeFilterAndAnswer(QString::fromStdString(target.string()), {});
    QTest::mouseRelease(overview, Qt::LeftButton, {}, QPoint(40, 50));
    walk.written = fixture::bytesOf(target);

    // Ended as its user ends it, inside the running event loop: File → Exit, then Yes.
    QTimer watchdog;  // a program that does not end must fail the walk, not hang the suite
    watchdog.setSingleShot(true);
    // Status 99 can't be mistaken for the normal end, which is 0, so a timeout after 20 seconds
    // shows up in the check of exec()'s result.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QApplication::exit(99); });
    watchdog.start(20000);
    // A zero timer fires only once exec() is running. Triggering exit directly would ask the
    // program to quit before there was a loop to leave.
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
    // An incomplete translation would leave later comparisons failing on single texts, so the test
    // stops here first.
    ASSERT_TRUE(english_->complete());
    enlarger::EnlargerWindow window;
    window.show();
    std::string message;
    fixture::whenShown<QMessageBox>([&](QMessageBox* box) {
        message = box->text().toStdString();
        box->accept();
    });
    // With no sheet opened, the draw command answers with a message instead of asking for an
    // interval.
    window.mainForm().action("drow")->trigger();
    EXPECT_EQ(message, "No elevation sheet has been opened yet");
    EXPECT_EQ(window.mainForm().findChild<QMenu*>("help")->title().toStdString(), "Help");
    std::string about;
    fixture::whenShown<QMessageBox>([&](QMessageBox* box) {
        about = questionSeen(box);
        box->accept();
    });
    window.mainForm().findChild<QAction*>("about")->trigger();
    // The about text is rich text, so its tags are part of the expected string. Whatever follows
    // the program's name is left unchecked, and the failure output prints the whole text.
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
    // The place name 御殿場 stays in Japanese because it is taken from the sheet and is not interface
    // wording. The limits follow the interval: 1915 is 5 × 383 for the 5 m entered, and the 1149
    // shown after opening is 3 × 383.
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
                                "Hi 1415m",
                                "Lo 118m",
                                "White from 1149m",
                                "Drawing 御殿場…",
                                "Interval [m]",
                                "White from 1915m",
                                "Elevation sheets (*.mem)",
                                "523877_40_50.mem",
                                "[] Exit the program?",
                            }));

    // The first walk's window no longer exists here, so the second one is built wholly with
    // Japanese texts. It writes to a file of its own, which keeps the two outputs apart.
    speakJapanese();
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
    // Two empty results would compare equal, so the first is checked for content before the
    // comparison means anything.
    ASSERT_FALSE(english.written.empty());
    EXPECT_EQ(english.written, japanese.written);
}

// The plain libraries make their messages when they fail, for whichever window shows them.
TEST_F(QtEnglish, TheLibrariesBehindTheWindowsFailInEnglish) {
    enlargement::EnlargerGrid tooHigh;
    // 10000 is the lowest height the expected message refuses. The odd position, row 17 and column
    // 42, shows that the message puts row and column in the right order.
    tooHigh.set(17, 42, 10000);
    // Each entry pairs a call that must throw with its exact English message. The thickness inputs
    // cover one with nothing but a space and a full-width comma, one with a negative value, and
    // one with nine beds where eight are allowed. The grid is captured by reference, so it has to
    // be declared before the table and outlive the loop.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { geology::parseThicknesses(" ，"); }, "No thickness was entered"},
        {[] { geology::parseThicknesses("20, -5"); },
         "Enter the thicknesses as positive numbers (m) separated by commas: 20, -5"},
        {[] { geology::parseThicknesses("1,2,3,4,5,6,7,8,9"); }, "At most 8 beds"},
        {[] { throw ui::DialogCancelled(); }, "Cancelled"},
        {[&] { enlargement::buildEnlargedRecords({}, tooHigh); },
         "A cell of the enlarged sheet reaches 10000 m or more (row 17, column 42: 10000 m).\n"
         "The sheet's five-digit fields cannot hold it, so nothing is saved."},
        {[] { throw std::runtime_error(wording::translate("geo", geo::kNoWindowNote)); },
         "The enlarged sheet's extent cannot be told from its file name (code_X_Y.mem), so no "
         "world file is written"},
    };
    for (const auto& [fail, english] : cases) {
        try {
            fail();
            // Reached only if the call returned normally. It records the failure without leaving
            // the loop, so the remaining cases still run.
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
    // A directory with the sheets' own extension, so the refusal can't come from the name.
    std::filesystem::create_directory(folder / "folder.mem");
    fixture::writeBytes(folder / "empty.mem", "");
    // The empty file has no lines, which is why its message must say 0 beside the 201 that are
    // needed.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder / "folder.mem", "A folder cannot be opened as an elevation sheet"},
        {folder / "empty.mem", "An elevation sheet needs 201 lines, but this file has only 0"},
    };
    for (const auto& [path, reason] : cases) {
        try {
            sheet::readSheetRecords(path);
            ADD_FAILURE() << path << " read";
        } catch (const sheet::SheetError& refusal) {
            // The message is the full path, a line break and then the reason. Comparing all of it
            // also checks that the path is the one that was passed in.
            EXPECT_EQ(refusal.what(), path.string() + "\n" + reason);
        }
    }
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
    std::string figure;  // the section's, saved from its window
    std::string exitQuestion;
    // Stays -1 if the session returns early, before the event loop has run, so it can't pass for a
    // normal end.
    int exitStatus = -1;
};

// Opens the 523877 sample through the real open dialog and its question, redraws the relief map
// one interval step up, draws a section across it, saves the picture through File and ends
// through File → Exit, as a user of the program's main() does.
TolmarSession runTolmarSession(const std::filesystem::path& folder) {
    TolmarSession seen;
    // Leftovers are cleared first, so the files read back later were written by this session.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    ui::QtForm& main = window.mainForm();

    // The third argument sets up the handler for the question that follows the file dialog, in the
    // same nested way as in walkNobex.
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

    // The call returns with the interval form still open, unlike nobex's input dialog, so the form
    // is fetched by name and its buttons are clicked directly.
    main.action("drow")->trigger();
    ui::QtForm* interval = window.services().form("Form3");
    if (!interval) {
        ADD_FAILURE() << "the interval dialog did not open";
        // The return value rules out an ASSERT here, so the failure is recorded and the partly
        // filled session handed back. Its empty fields then fail their comparisons too.
        return seen;
    }
    seen.intervalCaption = interval->windowTitle().toStdString();
    seen.intervalPrompt = textOf(*interval, "Label1");
    seen.intervalOk = textOf(*interval, "Command3");
    seen.intervalDown = textOf(*interval, "Command1");
    seen.intervalUp = textOf(*interval, "Command2");
    // Command2 is UP and Command3 is OK: one step up moves the white limit from 766m to 1149m,
    // that is from 2 × 383 to 3 × 383.
    qobject_cast<QPushButton*>(interval->control("Command2"))->click();
    qobject_cast<QPushButton*>(interval->control("Command3"))->click();
    // Lets events still queued after the clicks be handled before the legend is read.
    QApplication::processEvents();
    seen.legendAfterRedraw = textOf(main, "Text2");

    main.action("profile")->trigger();
    seen.sectionPrompt = textOf(main, "Text12");
    QWidget* map = main.control("Picture1");
    // The section is a drag: the press sets its start, the release its end. From (10, 244) to
    // (390, 252) it runs 380 pixels across and 8 down.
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
    fixture::answerFileDialog(QString::fromStdString((folder / "section.svg").string()));
    // Command4 was only read for its caption; the click on Command5 is what raises the save dialog
    // answered just above.
    qobject_cast<QPushButton*>(section->control("Command5"))->click();
    seen.figure = fixture::bytesOf(folder / "section.svg");

    const std::filesystem::path picture = folder / "gotemba.bmp";
    // The name is given without an extension. The program adds .bmp, as the file read back and the
    // question expected in the test both show.
    fixture::answerFileDialog(QString::fromStdString((folder / "gotemba").string()), nullptr,
                              [&seen] {
                                  fixture::whenShown<QMessageBox>([&seen](QMessageBox* question) {
                                      seen.saveQuestion = question->text().toStdString();
                                      question->button(QMessageBox::Ok)->click();
                                  });
                              });
    main.action("savefile")->trigger();
    seen.picture = fixture::bytesOf(picture);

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
    // Blocks until the exit question is answered with Yes or the watchdog ends the loop with 99.
    seen.exitStatus = QApplication::exec();
    return seen;
}

TEST_F(QtEnglish, TolmarWalksASessionInEnglishSavingThePictureAsInJapaneseAndAnEnglishFigure) {
    ASSERT_TRUE(english_->complete());
    // The process number keeps test programs running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tolmar-english-" + std::to_string(QApplication::applicationPid()));
    // The fixture starts in English, so the Japanese session needs the translation dropped first
    // and put back before the English one.
    speakJapanese();
    const TolmarSession japanese = runTolmarSession(folder / "ja");
    speakEnglish();
    const TolmarSession english = runTolmarSession(folder / "en");
    // The files can go now, because the sessions hold their contents in memory; below, the folder
    // serves only to spell the expected path.
    std::filesystem::remove_all(folder);

    EXPECT_EQ(japanese.openQuestion, "御殿場を開いてよろしいか？");
    EXPECT_EQ(english.openQuestion, "Open 御殿場?");
    EXPECT_EQ(english.openQuestionTitle, "Confirm");
    EXPECT_EQ(english.titleAfterLoad, "tolmar (for GSI elevation sheets) - 御殿場 (523877.mem)");
    EXPECT_EQ(english.statusAfterLoad, "御殿場");
    // In UTF-8 the two characters 最大 take three bytes each, so substr(6) cuts exactly that prefix:
    // 最大1415m would leave 1415m. The height is thus compared across languages without being fixed
    // here.
    EXPECT_EQ(english.highestAfterLoad, "Hi " + japanese.highestAfterLoad.substr(6));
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
    EXPECT_EQ(english.sectionSave, "Save Image");
    EXPECT_EQ(english.saveQuestion, "Save " + (folder / "en" / "gotemba.bmp").string() + "?");
    // A bitmap file begins with the letters BM. Checking this first means that two empty results
    // can't count as equal pictures.
    ASSERT_EQ(english.picture.substr(0, 2), "BM");
    // Compared as a plain condition so that a mismatch doesn't print two whole binary files.
    EXPECT_TRUE(english.picture == japanese.picture) << "the pictures differ";
    // The section's figure holds words: the reader's.
    for (const char* words : {"距離 (km)", "標高 (m)", "A→Bの方位"}) {
        EXPECT_NE(japanese.figure.find(words), std::string::npos) << words;
    }
    for (const char* words : {"distance (km)", "elevation (m)", "bearing A→B"}) {
        EXPECT_NE(english.figure.find(words), std::string::npos) << words;
    }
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
    // The sample covers only part of a sheet, which is why the question expected below says part
    // of 御殿場.
    fixture::answerFileDialog(sample("enlarged/523877_crater.mem"), nullptr, [&question] {
        fixture::whenShown<QMessageBox>([&question](QMessageBox* box) {
            question = box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        });
    });
    main.action("fopen")->trigger();
    EXPECT_EQ(question, "Open part of 御殿場?");
    // Only the English prefix is checked, not the height behind it.
    EXPECT_EQ(textOf(main, "Text3").substr(0, 3), "Hi ");
}

}  // namespace
