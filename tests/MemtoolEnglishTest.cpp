// memtool speaks English whatever the locale: the windows' Japanese messages come out in the
// English of the translation file, one line each, and its outputs are the same bytes as ever.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

#include "memtool/EnglishTable.h"
#include "support/ChildProcess.h"
#include "support/SheetFixture.h"
#include "wording/Translation.h"

namespace {

using Folder = const std::filesystem::path&;

std::string invalidCp932InRecord6() {
    std::string bytes = fixture::SheetBuilder().bytes();
    bytes.replace(5 * 1011 + 20, 2, "\x85\x30");  // 0x85 is a lead byte without characters
    return bytes;
}

std::filesystem::path written(Folder folder, const char* name, const std::string& bytes) {
    fixture::writeBytes(folder / name, bytes);
    return folder / name;
}

// The test calls arguments before said, with the same folder: arguments makes the files of its
// case and returns the command line, while said just builds the expected text from the same paths.
struct Failure {
    const char* what;
    std::function<std::vector<std::string>(Folder)> arguments;
    std::function<std::string(Folder)> said;  // the whole error output
};

const std::string kSample = std::string(TOLMAR_SAMPLES) + "/5238/523877.mem";

const Failure kFailures[] = {
    {"a missing file",
     [](Folder f) {
         return std::vector<std::string>{"info", f / "none.mem"};
     },
     [](Folder f) {
         return "memtool: " + (f / "none.mem").string() +
                ": Cannot open the file (No such file or directory)\n";
     }},
    {"a folder",
     [](Folder f) {
         std::filesystem::create_directory(f / "folder.mem");
         return std::vector<std::string>{"section", f / "folder.mem", "--from",
                                         "1,1",     "--to",           "5,5"};
     },
     [](Folder f) {
         return "memtool: " + (f / "folder.mem").string() +
                ": A folder cannot be opened as an elevation sheet\n";
     }},
    {"a FIFO",
     [](Folder f) {
         // Opening a FIFO to read waits until something opens it to write, and nothing does here,
         // so a program that simply opened it would hang instead of giving its message. EXPECT_EQ
         // is used because ASSERT_EQ cannot stand in a function that returns a value.
         EXPECT_EQ(mkfifo((f / "fifo.mem").c_str(), 0666), 0) << std::strerror(errno);
         return std::vector<std::string>{"info", f / "fifo.mem"};
     },
     [](Folder f) {
         return "memtool: " + (f / "fifo.mem").string() +
                ": Not a regular file, so it cannot be opened as an elevation sheet\n";
     }},
    {"a UTF-8 file",
     [](Folder f) {
         const std::string sheet = fixture::SheetBuilder().bytes();
         // The UTF-8 byte order mark stands before an otherwise whole sheet, so the mark is what
         // has to give the file away.
         return std::vector<std::string>{"info", written(f, "utf8.mem", "\xEF\xBB\xBF" + sheet)};
     },
     [](Folder f) {
         return "memtool: " + (f / "utf8.mem").string() +
                ": A UTF-8 file (elevation sheets are written in Shift-JIS (CP932))\n";
     }},
    {"bytes that are not CP932",
     [](Folder f) {
         return std::vector<std::string>{"info", written(f, "bytes.mem", invalidCp932InRecord6())};
     },
     [](Folder f) {
         return "memtool: " + (f / "bytes.mem").string() +
                ": Line 6 has bytes that cannot be read as Shift-JIS (CP932)\n";
     }},
    {"a short sheet",
     [](Folder f) {
         fixture::SheetBuilder builder;
         // 120 row records and the header record make the 121 lines of the message; a whole sheet
         // has 200 and 1.
         builder.rowRecords = 120;
         return std::vector<std::string>{"info", builder.writeTo(f / "short.mem")};
     },
     [](Folder f) {
         return "memtool: " + (f / "short.mem").string() +
                ": An elevation sheet needs 201 lines, but this file has only 121\n";
     }},
    {"an output it cannot write",
     [](Folder f) {
         // plain is a regular file but serves below as the folder of the output, which is why the
         // system's reason is "Not a directory".
         fixture::writeBytes(f / "plain", "");
         return std::vector<std::string>{"render", kSample, f / "plain" / "map.bmp", "--kind",
                                         "tint"};
     },
     [](Folder f) {
         return "memtool: " + (f / "plain" / "map.bmp").string() +
                ": Could not write (Not a directory)\n";
     }},
};

}  // namespace

TEST(MemtoolEnglish, GivesTheEnglishOfTheTranslationFileAndPassesOtherTextsThrough) {
    EXPECT_STREQ(memtool::englishOf("sheet", "フォルダーなので数値地図として開けません"),
                 "A folder cannot be opened as an elevation sheet");
    EXPECT_EQ(memtool::englishOf("sheet", "まだ訳されていない文"), nullptr);
    // The same Japanese under another context finds nothing: a text is looked up by context and
    // wording together.
    EXPECT_EQ(memtool::englishOf("ui", "フォルダーなので数値地図として開けません"), nullptr);

    // The translation stays installed until install(nullptr) takes it out. Both texts are fetched
    // first and checked afterwards, so tests that run later in this process do not inherit the
    // English.
    memtool::speakEnglish();
    // The translated text still holds its %1, which fill then replaces with the 6.
    const std::string line =
        wording::fill(wording::translate("sheet", "%1行目を読めません"), {"6"});
    const std::string unknown = wording::translate("sheet", "まだ訳されていない文");
    wording::install(nullptr);
    EXPECT_EQ(line, "Cannot read line 6");
    EXPECT_EQ(unknown, "まだ訳されていない文");
}

// The real program, in a Japanese locale: its messages stay English.
TEST(MemtoolEnglish, TheProgramSaysEachFailureInEnglishOnOneLine) {
    for (const Failure& failure : kFailures) {
        const auto folder = fixture::freshFolder("english");
        std::vector<std::string> command = failure.arguments(folder);
        command.insert(command.begin(), MEMTOOL_PROGRAM);
        fixture::ProgramRun run = fixture::runProgram(command, folder, [] {
            // Both variables ask for Japanese, so a message that followed the locale would show up
            // here.
            setenv("LANG", "ja_JP.UTF-8", 1);
            setenv("LANGUAGE", "ja", 1);
        });
        EXPECT_EQ(run.end.exitStatus, 1) << failure.what << ": " << run.end.describe();
        // The whole error output is compared, so an extra line fails the case as surely as a wrong
        // word.
        EXPECT_EQ(run.err, failure.said(folder)) << failure.what;
        std::filesystem::remove_all(folder);
    }
}
