/*
 * Runs the Qt windows of tolmar, tolmar2 and nobex as a user meets them: sheets named at start,
 * shortcuts, tab order, drops, recent sheets, menus, window placement and interface language. The
 * table from programs() builds each program's window behind a common interface, so a single test
 * body can loop over all three. A modal box runs its own event loop inside the call that opens it,
 * so whatever answers it must be set up before that call. Recent sheets live in settings that
 * outlast a window, so tests that depend on them clear them first.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "enlarger/qt/EnlargerWindow.h"
#include "support/ChildProcess.h"
#include "support/ModalScript.h"
#include "support/SheetFixture.h"
#include "ui/qt/QtTranslations.h"
#include "ui/qt/SheetHistory.h"
#include "viewer/qt/ViewerWindow.h"

using fixture::whenModal;

namespace {

// The name must be that of a line edit, because the result of the cast is used at once.
std::string textOf(ui::QtForm& form, const std::string& name) {
    return qobject_cast<QLineEdit*>(form.control(name))->text().toStdString();
}

// TOLMAR_SAMPLES must be set in the test's environment, since a string cannot be built from the
// null pointer getenv gives otherwise.
std::string samples() {
    return std::getenv("TOLMAR_SAMPLES");
}

// Each program's main window behind one face, so a behaviour of all three is one table.
class ProgramWindow {
  public:
    // The windows are deleted through a unique_ptr to this base, which needs the virtual
    // destructor.
    virtual ~ProgramWindow() = default;
    virtual ui::QtForm& main() = 0;
    virtual void openNamedSheet(const std::string& path) = 0;
};

// Fits a window class by its shape: it needs show(), mainForm() and openNamedSheet(), but no
// common base class.
template <typename Window>
class Holder : public ProgramWindow {
  public:
    // The arguments go straight to the window's constructor: ViewerWindow takes its parameters
    // this way, EnlargerWindow takes none. The window is shown at once, as focus, shortcuts and
    // visibility checks need it on screen.
    template <typename... Args>
    explicit Holder(Args&&... args) : window_(std::forward<Args>(args)...) {
        window_.show();
    }
    ui::QtForm& main() override { return window_.mainForm(); }
    void openNamedSheet(const std::string& path) override { window_.openNamedSheet(path); }

  private:
    // Held by value, so the form returned by main() must not be used after the holder is gone.
    Window window_;
};

// One row of the table. The window is made through a function, so a test gets a fresh one when it
// asks and the table itself opens nothing.
struct ProgramCase {
    const char* name;
    std::string sheet;
    std::string question;  // the loader's question before it reads the sheet
    std::function<std::unique_ptr<ProgramWindow>()> make;
};

// tolmar and tolmar2 are the same window class with different parameters. tolmar2 gets an enlarged
// sheet, which is why its question speaks of a part (の一部) of the place.
std::vector<ProgramCase> programs() {
    return {
        {"tolmar", samples() + "/5238/523877.mem", "御殿場を開いてよろしいか？",
         [] { return std::make_unique<Holder<viewer::ViewerWindow>>(viewer::tolmarParams); }},
        {"tolmar2", samples() + "/enlarged/523877_crater.mem", "御殿場の一部を開いてよろしいか？",
         [] { return std::make_unique<Holder<viewer::ViewerWindow>>(viewer::tolmar2Params); }},
        {"nobex", samples() + "/5238/523877.mem", "御殿場を開いてよろしいか？",
         [] { return std::make_unique<Holder<enlarger::EnlargerWindow>>(); }},
    };
}

// Closes every modal window that comes up while it lives, noting each one's type and text: a
// test learns what a step asked without ever hanging on it.
class ModalCloser {
  public:
    // Polls every 20 ms. The timer keeps firing while a dialog blocks the test, because the
    // dialog's own event loop runs timers too.
    ModalCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) {
                return;
            }
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A message box is noted by its text and other windows by their class name, so a file
            // dialog appears as "QFileDialog". Tests compare against exactly these strings.
            seen.push_back(box ? "message: " + box->text().toStdString()
                               : std::string(modal->metaObject()->className()));
            // Rejecting is the answer that agrees to nothing: a file dialog returns no file, and
            // the exit question does not end the program. Message boxes are dialogs too and take
            // this branch.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
        });
        timer_.start(20);
    }

    // In order of appearance, so front() is the first thing a step asked.
    std::vector<std::string> seen;

  private:
    // Declared after the list so that it is destroyed first, and no tick can reach a list that is
    // already gone.
    QTimer timer_;
};

// Keys sent through the window system need an active window. A failed ASSERT leaves only this
// helper: the failure is recorded, but the calling test goes on.
void activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

}  // namespace

TEST(QtDesktop, ASheetNamedAtStartOpensWithoutTheDialogOrTheQuestionAndNamesItInTheTitle) {
    for (const ProgramCase& program : programs()) {
        auto window = program.make();
        ui::QtForm& main = window->main();
        // Taken before the sheet is opened, because the expected title is this caption with the
        // place and file name added, as in "caption - 御殿場 (523877.mem)".
        const std::string caption = main.windowTitle().toStdString();
        // Must exist before the sheet is opened: an unexpected question would otherwise block the
        // test forever instead of failing it.
        ModalCloser closer;
        window->openNamedSheet(program.sheet);
        // front() is evaluated only when the expectation fails, and then the list has an entry.
        EXPECT_TRUE(closer.seen.empty()) << program.name << ": " << closer.seen.front();
        EXPECT_EQ(textOf(main, "Text1"), "御殿場") << program.name;
        const std::string file = std::filesystem::path(program.sheet).filename().string();
        EXPECT_EQ(main.windowTitle().toStdString(), caption + " - 御殿場 (" + file + ")")
            << program.name;
    }
}

TEST(QtDesktop, ASheetNamedAtStartThatCannotBeReadGivesTheLoadersMessage) {
    // The folder is fresh, so the file is sure to be missing.
    const std::string missing = (fixture::freshFolder("named") / "none.mem").string();
    for (const ProgramCase& program : programs()) {
        auto window = program.make();
        ui::QtForm& main = window->main();
        const QString caption = main.windowTitle();
        ModalCloser closer;
        window->openNamedSheet(missing);
        // An ASSERT, because the lines below read the first entry. Exactly one message is allowed,
        // so a question before the failure would fail here too.
        ASSERT_EQ(closer.seen.size(), 1u) << program.name;
        EXPECT_NE(closer.seen.front().find("message: "), std::string::npos) << program.name;
        EXPECT_NE(closer.seen.front().find(missing), std::string::npos) << closer.seen.front();
        EXPECT_EQ(main.windowTitle(), caption) << program.name;
    }
}

TEST(QtDesktop, EveryProgramAnswersHelpAndVersionOnTheCommandLine) {
    const auto scratch = fixture::freshFolder("command-line");
    // The child processes inherit this, so they can start without a display. It stays set for the
    // rest of this test process as well.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::pair<const char*, const char*> programsAndPaths[] = {
        {"tolmar", TOLMAR_PROGRAM}, {"tolmar2", TOLMAR2_PROGRAM}, {"nobex", NOBEX_PROGRAM}};
    for (auto [name, path] : programsAndPaths) {
        fixture::ProgramRun version = fixture::runProgram({path, "--version"}, scratch);
        EXPECT_EQ(version.end.exitStatus, 0) << name << ": " << version.end.describe();
        // Compared whole, up to the newline, so any extra line on the standard output fails.
        EXPECT_EQ(version.out, std::string(name) + " " + TOLMAR_VERSION + "\n");
        fixture::ProgramRun help = fixture::runProgram({path, "--help"}, scratch);
        EXPECT_EQ(help.end.exitStatus, 0) << name;
        EXPECT_NE(help.out.find("[FILE]"), std::string::npos) << help.out;
        // The two names need not exist: the count alone is refused, with status 1 and a message on
        // the error output.
        fixture::ProgramRun two = fixture::runProgram({path, "a.mem", "b.mem"}, scratch);
        EXPECT_EQ(two.end.exitStatus, 1) << name;
        EXPECT_NE(two.err.find("at most one sheet"), std::string::npos) << two.err;
    }
}

TEST(QtDesktop, CtrlOCtrlSAndCtrlQRunTheFileMenuInEveryProgram) {
    for (const ProgramCase& program : programs()) {
        auto window = program.make();
        ui::QtForm& main = window->main();
        window->openNamedSheet(program.sheet);
        // The expected strings are those ModalCloser notes: a class name for the two file dialogs,
        // and the text for the exit question.
        const std::pair<Qt::Key, std::string> keys[] = {
            {Qt::Key_O, "QFileDialog"},
            {Qt::Key_S, "QFileDialog"},
            {Qt::Key_Q, "message: 終了しますか"},
        };
        for (const auto& [key, expected] : keys) {
            // A closed dialog leaves no window active here; a user would be back in the main one.
            activate(main);
            // A new closer for each key, so that front() belongs to this key and not to the one
            // before.
            ModalCloser closer;
            // Through the window system, where shortcuts are looked up, and delivered as it
            // delivers them.
            QTest::keyClick(main.windowHandle(), key, Qt::ControlModifier);
            QApplication::processEvents();
            ASSERT_FALSE(closer.seen.empty()) << program.name << " " << expected;
            EXPECT_EQ(closer.seen.front(), expected) << program.name;
        }
        EXPECT_TRUE(main.isVisible()) << program.name;  // the exit's question was answered no
    }
}

TEST(QtDesktop, ReturnPressesTheIntervalDialogsOkAndEscapeClosesIt) {
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    ui::QtForm& main = window.mainForm();
    window.openNamedSheet(samples() + "/5238/523877.mem");
    // The starting value. Pressing Command2 and confirming moves it from 766 to 1149, which is how
    // the test sees that a drawing took place.
    ASSERT_EQ(textOf(main, "Text2"), " 766ｍ以上は白色表示");

    main.action("drow")->trigger();
    // form() gives null when the form is not open, and the checks after Return and Escape rely on
    // this to see that the dialog has closed.
    ui::QtForm* dialog = window.services().form("Form3");
    ASSERT_NE(dialog, nullptr);
    qobject_cast<QPushButton*>(dialog->control("Command2"))->click();
    activate(*dialog);
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(window.services().form("Form3"), nullptr);
    EXPECT_EQ(textOf(main, "Text2"), " 1149ｍ以上は白色表示");

    main.action("drow")->trigger();
    // Fetched again, because the first dialog is closed and its pointer must not be reused.
    dialog = window.services().form("Form3");
    ASSERT_NE(dialog, nullptr);
    // Changes the setting again, so that a dialog wrongly accepted by Escape would show in the
    // text below.
    qobject_cast<QPushButton*>(dialog->control("Command2"))->click();
    activate(*dialog);
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(window.services().form("Form3"), nullptr);
    EXPECT_EQ(textOf(main, "Text2"), " 1149ｍ以上は白色表示");  // closed without drawing
}

TEST(QtDesktop, TheTabKeyReachesEveryButtonAndTextOfTheMainWindows) {
    for (const ProgramCase& program : programs()) {
        auto window = program.make();
        ui::QtForm& main = window->main();
        window->openNamedSheet(program.sheet);
        activate(main);
        std::set<std::string> reached;
        // Twice as many presses as there are controls, to leave room for a full round wherever the
        // focus starts and for stops that are not in the list.
        for (std::size_t k = 0; k < 2 * main.controls().size(); ++k) {
            QTest::keyClick(main.windowHandle(), Qt::Key_Tab);
            QApplication::processEvents();
            // The focus can be on no widget at all, and such a press counts for nothing.
            if (QWidget* focus = QApplication::focusWidget()) {
                reached.insert(focus->objectName().toStdString());
            }
        }
        for (const auto& [name, widget] : main.controls()) {
            // Hidden controls are left out, since Tab cannot reach them. The names match because a
            // widget's object name is expected to be its name in controls().
            if ((qobject_cast<QPushButton*>(widget) || qobject_cast<QLineEdit*>(widget)) &&
                widget->isVisible()) {
                EXPECT_TRUE(reached.count(name)) << program.name << " " << name;
            }
        }
    }
}

TEST(QtDesktop, ASheetDroppedOnAMainWindowOpensAfterTheQuestion) {
    for (const ProgramCase& program : programs()) {
        auto window = program.make();
        ui::QtForm& main = window->main();
        QMimeData sheet;
        sheet.setUrls({QUrl::fromLocalFile(QString::fromStdString(program.sheet))});
        // Drag events are sent by hand here. In a real drag, a window that does not accept the
        // enter event gets no drop, so acceptance is checked by itself.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &sheet, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&main, &enter);
        EXPECT_TRUE(enter.isAccepted()) << program.name;

        std::string question;
        // Set up before the drop, because the question may block inside sendEvent. The ASSERT in
        // it leaves only the callback, and the question then stays empty and fails below.
        whenModal([&question](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            question = box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        });
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &sheet, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main, &drop);
        // Runs anything the drop has queued, so the checks below hold whether the sheet opens
        // inside the event or just after it.
        QApplication::processEvents();
        EXPECT_EQ(question, program.question) << program.name;
        EXPECT_EQ(textOf(main, "Text1"), "御殿場") << program.name;
    }
}

TEST(QtDesktop, AMainWindowRefusesADropOfAnythingButOneSheet) {
    const QString sheet = QString::fromStdString(samples() + "/5238/523877.mem");
    // One reason for refusal each: a file that is not a sheet, two files even though both are the
    // same valid sheet, and an address that ends in .mem but is not a local file.
    const QList<QList<QUrl>> refused = {
        {QUrl::fromLocalFile(QString::fromStdString(samples() + "/README.md"))},
        {QUrl::fromLocalFile(sheet), QUrl::fromLocalFile(sheet)},
        {QUrl("https://example.org/523877.mem")},
    };
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    for (const QList<QUrl>& urls : refused) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&window.mainForm(), &enter);
        EXPECT_FALSE(enter.isAccepted()) << urls.front().toString().toStdString();
    }
}

namespace {

// The settings are the test's own (XDG_CONFIG_HOME in the test's environment); each history test
// starts from none.
void forgetHistory(const char* program) {
    // The organisation name is shared and the application name is the program's, so clearing one
    // program's history leaves the others alone.
    QSettings("tolmar", program).clear();
}

// Found by object name, which must stay "recentSheets". Callers use the result without a check.
QMenu* recentMenu(ui::QtForm& main) {
    return main.findChild<QMenu*>("recentSheets");
}

}  // namespace

TEST(QtDesktop, RecentSheetsListTheLastSheetsAcrossRunsAndOpenAfterTheQuestion) {
    const std::string first = samples() + "/5238/523877.mem";
    const std::string second = samples() + "/5239/523960.mem";
    forgetHistory("tolmar");
    {
        // The inner scope ends the first window before the next is made, as if the program had
        // been closed and started again. What the second one lists must therefore come from the
        // settings.
        viewer::ViewerWindow window(viewer::tolmarParams);
        EXPECT_FALSE(recentMenu(window.mainForm())->isEnabled());
        window.openNamedSheet(first);
        window.openNamedSheet(second);
    }
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    ui::QtForm& main = window.mainForm();
    QList<QAction*> recent = recentMenu(main)->actions();
    ASSERT_EQ(recent.size(), 2);
    // The latest sheet comes first. The ampersand makes the digit the entry's access key in the
    // menu.
    EXPECT_EQ(recent[0]->text().toStdString(), "&1 " + second);
    EXPECT_EQ(recent[1]->text().toStdString(), "&2 " + first);
    std::string question;
    whenModal([&question](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        question = box->text().toStdString();
        box->button(QMessageBox::Ok)->click();
    });
    recent[1]->trigger();
    EXPECT_EQ(question, "御殿場を開いてよろしいか？");
    EXPECT_EQ(textOf(main, "Text1"), "御殿場");
    // The menu is read again because opening a sheet moves it to the front: second, first has
    // become first, second.
    EXPECT_EQ(recentMenu(main)->actions()[0]->text().toStdString(), "&1 " + first);
}

// The file menu as a desktop's menus are: opening, saving and the recent sheets in groups of
// their own, the exit last; each entry with its own caption.
TEST(QtDesktop, TheFileMenuGroupsOpeningSavingAndTheRecentSheetsAndEndsWithTheExit) {
    // The agency's downloads make 50 m sheets, which the viewer of enlarged sheets does not open.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"tolmar",
         {"fopen 数値地図を開く", "fopendem 基盤地図情報を開く", "-", "savefile BMPで保存",
          "cutsave 模型用型紙を保存", "savetrace 露頭線をGeoJSONで保存", "savepng PNGで保存",
          "savepdf PDF保存", "print 印刷", "-", "recentSheets 最近使った数値地図", "-",
          "exit 終了"}},
        {"tolmar2",
         {"fopen 数値地図を開く", "-", "savefile BMPで保存", "cutsave 模型用型紙を保存",
          "savetrace 露頭線をGeoJSONで保存", "savepng PNGで保存", "savepdf PDF保存", "print 印刷",
          "-", "recentSheets 最近使った数値地図", "-", "exit 終了"}},
        {"nobex",
         {"fopen 数値地図を開く", "fopendem 基盤地図情報を開く", "-", "savefile BMPで保存", "-",
          "recentSheets 最近使った数値地図", "-", "exit 終了"}},
    };
    for (const ProgramCase& program : programs()) {
        auto window = program.make();
        std::vector<std::string> seen;
        // "open" is here the name of the file menu itself, not of an entry. An entry with a
        // submenu is listed under the submenu's object name, and a separator as a dash, so the
        // groups are compared along with the order.
        for (QAction* entry : window->main().action("open")->menu()->actions()) {
            const QString name = entry->menu() ? entry->menu()->objectName() : entry->objectName();
            seen.push_back(entry->isSeparator() ? "-" : (name + " " + entry->text()).toStdString());
        }
        EXPECT_EQ(seen, expected.at(program.name)) << program.name;
    }
}

// A history is the user's settings file, which may hold any text: a name with control
// characters is listed, and named in the message that it cannot be opened, with them escaped, so
// that the message is never empty nor cut; an entry no file can have is not listed.
TEST(QtDesktop, ARecentSheetWithControlCharactersIsShownEscaped) {
    const struct {
        QString stored;
        std::string shown;
    } entries[] = {
        {QString("/tmp/no\x1b[2Jsuch.mem"), "/tmp/no\\x1b[2Jsuch.mem"},
        {QString("/tmp/two\nlines&more.mem"), "/tmp/two\\x0alines&more.mem"},
        {QString::fromUtf8("/tmp/\u202etxt.mem"), "/tmp/\\u202etxt.mem"},
    };
    // No file name can hold a null character, so this entry must be dropped: four are stored and
    // three are listed. It is built from a QChar because a C string would end at the null.
    QStringList stored = {QString(QChar(0)) + "/tmp/cut.mem"};
    for (const auto& entry : entries) {
        stored.append(entry.stored);
    }
    forgetHistory("tolmar");
    // Written straight to the settings, under the key the programs use, and before the window that
    // has to list it is made.
    QSettings("tolmar", "tolmar").setValue("recentSheets", stored);

    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    QList<QAction*> recent = recentMenu(window.mainForm())->actions();
    ASSERT_EQ(recent.size(), 3);
    for (int k = 0; k < 3; ++k) {
        // A single ampersand would be taken as an access key, so in the menu the name's own is
        // doubled: lines&more is listed as lines&&more. The message below shows it once.
        EXPECT_EQ(recent[k]->text().toStdString(),
                  "&" + std::to_string(k + 1) + " " +
                      QString::fromStdString(entries[k].shown).replace("&", "&&").toStdString());
        std::string message;
        whenModal([&message](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            message = box->text().toStdString();
            box->button(QMessageBox::Ok)->click();
        });
        recent[k]->trigger();
        // The name must be the message's whole first line. An unescaped newline in it would cut
        // the comparison short and fail.
        EXPECT_EQ(message.substr(0, message.find('\n')), entries[k].shown);
    }
}

TEST(QtDesktop, TheOpenDialogStartsInTheFolderOfTheLastSheetInEveryProgram) {
    for (const ProgramCase& program : programs()) {
        forgetHistory(program.name);
        auto window = program.make();
        window->openNamedSheet(program.sheet);
        QString folder;
        // Notes the folder and cancels, so no other sheet is opened.
        fixture::whenShown<QFileDialog>([&folder](QFileDialog* dialog) {
            folder = dialog->directory().absolutePath();
            dialog->reject();
        });
        window->main().action("fopen")->trigger();
        EXPECT_EQ(folder.toStdString(), std::filesystem::path(program.sheet).parent_path().string())
            << program.name;
    }
}

TEST(QtDesktop, TheHistoryKeepsTheLastTenSheetsOnceEachAndStartsInTheSamplesWithoutOne) {
    // A program name of its own keeps this test away from the histories of the real programs.
    forgetHistory("history-test");
    ui::SheetHistory history("history-test", "/opt/samples");
    EXPECT_EQ(history.startFolder(), "/opt/samples");
    // Twelve sheets, 0 to 11, leave the ten from 2 to 11. Adding 5 again moves it to the front
    // without a second entry and without pushing out 2.
    for (int k = 0; k < 12; ++k) {
        history.add("/sheets/" + std::to_string(k) + ".mem");
    }
    history.add("/sheets/5.mem");
    const std::vector<std::string> expected = {
        "/sheets/5.mem", "/sheets/11.mem", "/sheets/10.mem", "/sheets/9.mem", "/sheets/8.mem",
        "/sheets/7.mem", "/sheets/6.mem",  "/sheets/4.mem",  "/sheets/3.mem", "/sheets/2.mem"};
    // A second object reads the list, so this also shows that add() has already stored it while
    // the first object still lives.
    EXPECT_EQ(ui::SheetHistory("history-test", "").sheets(), expected);
    // With a history, the start folder is that of the latest sheet and the given default no longer
    // counts.
    EXPECT_EQ(history.startFolder(), "/sheets");
}

TEST(QtDesktop, TheFiftyMetreViewerSaysThatAFileNamedAsAnEnlargedSheetLooksLikeOne) {
    const auto folder = fixture::freshFolder("enlarged-name");
    const std::string enlarged = (folder / "523877_10_10.mem").string();
    // The content is an ordinary readable sheet and only the copy's name has the form of an
    // enlarged one, so the remark must come from the name.
    std::filesystem::copy_file(samples() + "/enlarged/523877_crater.mem", enlarged);
    // A window without a status bar counts as one that says nothing.
    auto statusOf = [](ui::QtForm& main) {
        auto* status = main.findChild<QStatusBar*>();
        return status ? status->currentMessage().toStdString() : std::string();
    };

    viewer::ViewerWindow tolmar(viewer::tolmarParams);
    tolmar.openNamedSheet(enlarged);
    EXPECT_EQ(textOf(tolmar.mainForm(), "Text1"), "御殿場");  // read, not refused
    EXPECT_EQ(statusOf(tolmar.mainForm()),
              "nobexの拡大図の名前です。拡大図はtolmar2で開いてください");
    // Opening a sheet with a plain name must also clear the remark left by the one before.
    tolmar.openNamedSheet(samples() + "/5238/523877.mem");
    EXPECT_EQ(statusOf(tolmar.mainForm()), "");

    viewer::ViewerWindow tolmar2(viewer::tolmar2Params);
    tolmar2.openNamedSheet(enlarged);
    EXPECT_EQ(statusOf(tolmar2.mainForm()), "");
}

TEST(QtDesktop, TheSectionWindowOpensRightOfTheMainWindowBelowTheIntervalDialog) {
    for (const ProgramCase& program : programs()) {
        // Converted to a string because comparing two C strings with == compares their addresses.
        if (program.name == std::string("nobex")) {
            continue;  // no section window
        }
        viewer::ViewerWindow window(program.name == std::string("tolmar") ? viewer::tolmarParams
                                                                          : viewer::tolmar2Params);
        window.show();
        ui::QtForm& main = window.mainForm();
        main.move(40, 30);
        window.openNamedSheet(program.sheet);
        // Opens the interval dialog first, so the section window has something to keep clear of.
        main.action("drow")->trigger();
        const QRect interval = window.services().form("Form3")->frameGeometry();
        // Starts the section; the drag on the map then draws its line, from (10, 100) to (200,
        // 100), and Form2 is expected once the button is released.
        window.logic().profileClick();
        QWidget* map = main.control("Picture1");
        QTest::mousePress(map, Qt::LeftButton, {}, {10, 100});
        QTest::mouseMove(map, {200, 100});
        QTest::mouseRelease(map, Qt::LeftButton, {}, {200, 100});

        ui::QtForm* section = window.services().form("Form2");
        ASSERT_NE(section, nullptr) << program.name;
        const QRect placed = section->frameGeometry();
        // QRect::right() is the last column inside the rectangle. A main window 800 wide at 40 has
        // right() = 839, so the section must start at 840, directly beside it.
        EXPECT_EQ(placed.left(), main.frameGeometry().right() + 1) << program.name;
        EXPECT_FALSE(placed.intersects(main.frameGeometry())) << program.name;
        EXPECT_FALSE(placed.intersects(interval)) << program.name;
    }
}

TEST(QtDesktop, HelpAboutFollowsTheMenusAndNamesTheProgramItsVersionLicenceAndData) {
    for (const ProgramCase& program : programs()) {
        auto window = program.make();
        ui::QtForm& main = window->main();
        const QList<QAction*> menus = main.menuBar()->actions();
        ASSERT_FALSE(menus.isEmpty());
        EXPECT_EQ(menus.back()->text().toStdString(), "ヘルプ") << program.name;
        // Help is not part of the form's layout. The menu before it must be the layout's last one,
        // which shows that Help was added behind them all.
        EXPECT_EQ(menus[menus.size() - 2], main.action(main.layout().menus.back().name))
            << program.name;
        std::string title;
        std::string text;
        // Set up before the trigger, since the box blocks until it is accepted.
        fixture::whenShown<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle().toStdString();
            text = box->text().toStdString();
            box->accept();
        });
        menus.back()->menu()->actions().front()->trigger();
        EXPECT_EQ(title, "バージョン情報") << program.name;
        EXPECT_NE(text.find(std::string(program.name) + " " + TOLMAR_VERSION), std::string::npos)
            << text;
        EXPECT_NE(text.find("ライセンス: MITライセンス"), std::string::npos) << text;
        EXPECT_NE(text.find("国土地理院"), std::string::npos) << text;
    }
}

TEST(QtDesktop, TheInterfaceIsEnglishOnlyForAnEnglishLanguage) {
    using ui::InterfaceLanguage;
    // The values stand in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and the first one that is
    // set decides. In a list such as "en_US:ja" the first language counts. Anything but English
    // gives Japanese, including C and "eo", which only shares its first letter with "en".
    const std::pair<ui::LocaleVariables, InterfaceLanguage> cases[] = {
        {{"", "", "", ""}, InterfaceLanguage::japanese},
        {{"", "", "", "C"}, InterfaceLanguage::japanese},
        {{"", "", "", "C.UTF-8"}, InterfaceLanguage::japanese},
        {{"", "", "", "ja_JP.UTF-8"}, InterfaceLanguage::japanese},
        {{"", "", "", "en_GB.UTF-8"}, InterfaceLanguage::english},
        {{"", "", "", "en"}, InterfaceLanguage::english},
        {{"en_US:ja", "", "", "ja_JP.UTF-8"}, InterfaceLanguage::english},
        {{"ja:en", "", "", "en_US.UTF-8"}, InterfaceLanguage::japanese},
        {{"", "ja_JP.UTF-8", "", "en_US.UTF-8"}, InterfaceLanguage::japanese},
        {{"", "", "en_US.UTF-8", "ja_JP.UTF-8"}, InterfaceLanguage::english},
        {{"", "", "", "eo.UTF-8"}, InterfaceLanguage::japanese},
    };
    for (const auto& [variables, expected] : cases) {
        EXPECT_EQ(ui::interfaceLanguageOf(variables), expected)
            << variables.language << "|" << variables.lcAll << "|" << variables.lcMessages << "|"
            << variables.lang;
    }
}

TEST(QtDesktop, QtsOwnButtonsSpeakJapaneseInAJapaneseInterface) {
    // Made before the window and kept to the end of the test, so the translations are in place
    // when the box creates its buttons.
    const ui::InterfaceTranslations japanese(ui::InterfaceLanguage::japanese);
    // Stops here when Qt's translation files are not installed, as the button checks would then
    // fail without saying why.
    ASSERT_TRUE(japanese.complete()) << "qt6-translations-l10n (tools/bootstrap.sh) is missing";
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    std::string yes;
    std::string no;
    fixture::whenShown<QMessageBox>([&](QMessageBox* box) {
        yes = box->button(QMessageBox::Yes)->text().toStdString();
        no = box->button(QMessageBox::No)->text().toStdString();
        // Answered with No, so the exit does not go ahead.
        box->button(QMessageBox::No)->click();
    });
    window.mainForm().action("exit")->trigger();
    // Searched for and not compared whole, because a button's text can carry an access key beside
    // the word.
    EXPECT_NE(yes.find("はい"), std::string::npos) << yes;
    EXPECT_NE(no.find("いいえ"), std::string::npos) << no;
}
