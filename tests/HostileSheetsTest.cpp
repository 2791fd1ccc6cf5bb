// Whatever file a user opens, tolmar and nobex answer with a message that names the file and the
// fault, or with the format's own reading of it; the sheet in use stays as it was until a sheet
// has been read in full.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "support/ChildProcess.h"
#include "support/EnlargerHarness.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

namespace {

struct Outcome {
    const char* refusal;  // part of the message; nullptr when the file is read as a sheet
    bool asked;           // whether the question came before the refusal
    int metres;           // of every cell, when the file is read as a sheet
};

Outcome refusedAtOnce(const char* says) {
    return {says, false, 0};
}
Outcome refusedAfterTheQuestion(const char* says) {
    return {says, true, 0};
}
Outcome readAs(int metres) {
    return {nullptr, true, metres};
}

using Folder = const std::filesystem::path&;

// Part of what `memtool info` run on the file prints: on its output when it exits 0, else on its
// error output after the file's name; nullptr for a case not run through memtool.
struct MemtoolSays {
    const char* text = nullptr;
    int status = 1;
};

struct HostileSheet {
    const char* name;
    std::function<std::filesystem::path(Folder)> make;  // the path to open
    Outcome tolmar;
    Outcome nobex;
    MemtoolSays memtool = {};
    // Done to the file while the question waits, between reading the header and the rest.
    void (*atTheQuestion)(const std::filesystem::path&) = nullptr;
    bool unreadableToTheUser = false;  // opened as nobody, for whom root's file is closed
    int lastRowColumns = 200;          // cells of the last row beyond these read 0 m
};

fixture::SheetBuilder everywhere(const char* field) {
    fixture::SheetBuilder builder;
    builder.field = [field](int, int) { return field; };
    return builder;
}

std::filesystem::path written(Folder folder, const char* name, const std::string& bytes) {
    fixture::writeBytes(folder / name, bytes);
    return folder / name;
}

// Written a megabyte at a time: the test need not hold what the programs must not.
std::filesystem::path fiftyMegabyteLine(Folder folder) {
    auto path = folder / "one line.mem";
    std::ofstream out(path, std::ios::binary);
    const std::string megabyte(1 << 20, '5');
    for (int k = 0; k < 50; ++k) {
        out << megabyte;
    }
    return path;
}

std::string lettersForDigits(std::string bytes) {
    std::transform(bytes.begin(), bytes.end(), bytes.begin(), [](char c) {
        return c >= '0' && c <= '9' ? static_cast<char>('A' + (c - '0')) : c;
    });
    return bytes;
}

std::string withInvalidCp932InRecord6() {
    std::string bytes = everywhere("01230").bytes();
    bytes.replace(5 * 1011 + 20, 2, "\x85\x30");  // 0x85 is a lead byte without characters
    return bytes;
}

std::string utf8WithByteOrderMark() {
    fixture::SheetBuilder builder = everywhere("01230");
    const std::string cp932 = builder.bytes();
    return "\xEF\xBB\xBF" + builder.header() + "\r\n" + cp932.substr(cp932.find('\n') + 1);
}

std::filesystem::path fifo(Folder folder) {
    auto path = folder / "fifo.mem";
    EXPECT_EQ(mkfifo(path.c_str(), 0666), 0);
    return path;
}

std::filesystem::path unreadable(Folder folder) {
    auto path = everywhere("01230").writeTo(folder / "unreadable.mem");
    std::filesystem::permissions(path, std::filesystem::perms::owner_write);
    return path;
}

// The 200th row ends after column 100, where the file ends.
std::string cutInTheLastRecord() {
    std::string bytes = everywhere("01230").bytes();
    return bytes.substr(0, bytes.size() - 2 - 500);
}

void vanish(const std::filesystem::path& path) {
    std::filesystem::remove(path);
}

void becomeAFifo(const std::filesystem::path& path) {
    std::filesystem::remove(path);
    EXPECT_EQ(mkfifo(path.c_str(), 0666), 0);
}

std::string nines() {
    std::string bytes;
    for (int record = 0; record < 201; ++record) {
        bytes += std::string(1009, '9') + "\r\n";
    }
    return bytes;
}

fixture::SheetBuilder westEdgeBeyondRange() {
    fixture::SheetBuilder builder = everywhere("01230");
    builder.headerOverride =
        std::string(30, '0') + "351500" + "9e99999" + " " + "352000" + "1385230" + " " + "範囲外";
    return builder;
}

const HostileSheet kHostileSheets[] = {
    {"empty file", [](Folder f) { return written(f, "empty.mem", ""); },
     refusedAtOnce("201行が必要ですが、0行しかありません"),
     refusedAtOnce("201行が必要ですが、0行しかありません")},
    {"200 records",
     [](Folder f) {
         fixture::SheetBuilder builder = everywhere("01230");
         builder.rowRecords = 199;
         return builder.writeTo(f / "short.mem");
     },
     refusedAfterTheQuestion("200行しかありません"),
     refusedAfterTheQuestion("200行しかありません")},
    {"binary file",
     [](Folder f) {
         std::string bytes = {'\x7F', 'E', 'L', 'F', '\x02', '\x01', '\x01', '\0'};
         for (int k = 0; k < 4096; ++k) {
             bytes += static_cast<char>(k * 37);
         }
         return written(f, "program.mem", bytes);
     },
     refusedAtOnce("1行目に文字でないバイトがあります"),
     refusedAtOnce("1行目に文字でないバイトがあります")},
    {"one line of 50 MB", fiftyMegabyteLine, refusedAtOnce("1行目が長すぎます"),
     refusedAtOnce("1行目が長すぎます")},
    {"LF-only line ends",
     [](Folder f) {
         fixture::SheetBuilder builder = everywhere("01230");
         builder.lineEnd = "\n";
         return builder.writeTo(f / "unix.mem");
     },
     readAs(123), readAs(123)},
    {"bytes invalid in CP932",
     [](Folder f) { return written(f, "invalid.mem", withInvalidCp932InRecord6()); },
     refusedAfterTheQuestion("6行目にShift-JIS（CP932）として読めないバイトがあります"),
     refusedAfterTheQuestion("6行目にShift-JIS（CP932）として読めないバイトがあります")},
    {"UTF-8 with a byte order mark",
     [](Folder f) { return written(f, "utf8.mem", utf8WithByteOrderMark()); },
     refusedAtOnce("UTF-8のファイルです"), refusedAtOnce("UTF-8のファイルです")},
    {"letters for digits",
     [](Folder f) {
         return written(f, "letters.mem", lettersForDigits(everywhere("01230").bytes()));
     },
     readAs(0), readAs(0)},
    // The viewers take the first four nines, 9999 m; nobex rounds 9999.9 m to 10000 m.
    {"99999 everywhere", [](Folder f) { return written(f, "nines.mem", nines()); }, readAs(9999),
     readAs(10000)},
    // nobex decodes no corners, so it reads this sheet as any other.
    {"header field out of range",
     [](Folder f) { return westEdgeBeyondRange().writeTo(f / "range.mem"); },
     refusedAfterTheQuestion("1行目（見出し）の座標が範囲を超えています"), readAs(123)},
    {"a folder",
     [](Folder f) {
         std::filesystem::create_directory(f / "folder.mem");
         return f / "folder.mem";
     },
     refusedAtOnce("フォルダーなので数値地図として開けません"),
     refusedAtOnce("フォルダーなので数値地図として開けません")},
    {"vanishes between the question and the read",
     [](Folder f) { return everywhere("01230").writeTo(f / "vanishing.mem"); },
     refusedAfterTheQuestion("ファイルを開けません"),
     refusedAfterTheQuestion("ファイルを開けません"),
     {},
     vanish},
    {"replaced by a FIFO between the question and the read",
     [](Folder f) { return everywhere("01230").writeTo(f / "swapped.mem"); },
     refusedAfterTheQuestion("通常のファイルではないので数値地図として開けません"),
     refusedAfterTheQuestion("通常のファイルではないので数値地図として開けません"),
     {},
     becomeAFifo},
    {"cannot be opened: its folder is a file",
     [](Folder f) {
         fixture::writeBytes(f / "plain", "");
         return f / "plain" / "sheet.mem";
     },
     refusedAtOnce("ファイルを開けません"), refusedAtOnce("ファイルを開けません")},
    // Opens, but every read fails with an input/output error, as on a failing disk.
    {"cannot be read", [](Folder) { return std::filesystem::path("/proc/self/mem"); },
     refusedAtOnce("1行目を読めません"), refusedAtOnce("1行目を読めません")},
    // Opening a FIFO without a writer would wait for one for ever.
    {"a FIFO",
     fifo,
     refusedAtOnce("通常のファイルではないので数値地図として開けません"),
     refusedAtOnce("通常のファイルではないので数値地図として開けません"),
     {"Not a regular file, so it cannot be opened as an elevation sheet"}},
    {"a device without end",
     [](Folder) { return std::filesystem::path("/dev/zero"); },
     refusedAtOnce("通常のファイルではないので数値地図として開けません"),
     refusedAtOnce("通常のファイルではないので数値地図として開けません"),
     {"Not a regular file, so it cannot be opened as an elevation sheet"}},
    {"a symbolic link to itself",
     [](Folder f) {
         std::filesystem::create_symlink("loop.mem", f / "loop.mem");
         return f / "loop.mem";
     },
     refusedAtOnce("ファイルを開けません"),
     refusedAtOnce("ファイルを開けません"),
     {"Cannot open the file ("}},
    {"without read permission",
     unreadable,
     refusedAtOnce("ファイルを開けません"),
     refusedAtOnce("ファイルを開けません"),
     {"Cannot open the file ("},
     nullptr,
     true},
    {"the last record cut short",
     [](Folder f) { return written(f, "cut.mem", cutInTheLastRecord()); },
     readAs(123),
     readAs(123),
     {"short records 1 (line 201)", 0},
     nullptr,
     false,
     100},
};

// 10 * column + row tenths of a metre: no two rows alike, and unlike every hostile sheet.
fixture::SheetBuilder goodSheet() {
    fixture::SheetBuilder builder;
    builder.field = [](int column, int row) { return fixture::tenths(10 * column + row); };
    return builder;
}

// Opens `path` through the menu, answering the question with OK and, while the question waits,
// doing to the file what the case does then.
void openHostile(ui::ScriptedWindow& window, const HostileSheet& hostile,
                 const std::filesystem::path& path, const std::function<void()>& clickOpen) {
    window.messages.clear();
    window.openDialogAnswers.push_back(path.string());
    window.messageAnswers.push_back(ui::kOk);
    window.onMessage = [&](const ui::ScriptedWindow::Message& message) {
        if (hostile.atTheQuestion && message.buttons == ui::MessageButtons::okCancel) {
            hostile.atTheQuestion(path);
        }
    };
    clickOpen();
    window.onMessage = nullptr;
}

// The question, if the outcome has one, then the refusal naming the file, or nothing more.
void expectMessages(const ui::ScriptedWindow& window, const Outcome& outcome,
                    const std::filesystem::path& path, const char* name) {
    const std::size_t expected = (outcome.asked ? 1u : 0u) + (outcome.refusal ? 1u : 0u);
    ASSERT_EQ(window.messages.size(), expected) << name;
    if (outcome.asked) {
        EXPECT_EQ(window.messages.front().buttons, ui::MessageButtons::okCancel) << name;
    }
    if (outcome.refusal) {
        const auto& refusal = window.messages.back();
        EXPECT_NE(refusal.text.find(path.string()), std::string::npos) << name << refusal.text;
        EXPECT_NE(refusal.text.find(outcome.refusal), std::string::npos) << name << refusal.text;
        EXPECT_EQ(refusal.buttons, ui::MessageButtons::ok) << name;
        EXPECT_FALSE(refusal.title.has_value()) << name;
    }
}

int metresOf(const HostileSheet& hostile, const Outcome& outcome, int column, int row) {
    return row == 200 && column > hostile.lastRowColumns ? 0 : outcome.metres;
}

// Each case runs in a child of its own: one that blocks fails by its alarm instead of stopping
// the suite, and one read as nobody leaves the test process root.
void expectInAWatchedChild(const HostileSheet& hostile, const std::function<void()>& body) {
    fixture::ChildEnd end = fixture::runInChild([&] {
        // Failures of earlier cases are the parent's; the child answers for its own.
        const testing::TestResult& result =
            *testing::UnitTest::GetInstance()->current_test_info()->result();
        const int before = result.total_part_count();
        body();
        return result.total_part_count() > before ? 1 : 0;
    });
    EXPECT_EQ(end.exitStatus, 0) << hostile.name << ": " << end.describe();
}

}  // namespace

TEST(HostileSheets, TolmarSaysWhatIsWrongOrReadsTheSheetAndOtherwiseKeepsTheSheetInUse) {
    for (const HostileSheet& hostile : kHostileSheets) {
        auto folder = fixture::freshFolder("sheets");
        expectInAWatchedChild(hostile, [&] {
            fixture::ViewerHarness tolmar;
            tolmar.open(goodSheet().writeTo(folder / "good.mem"));
            const viewer::ViewerState& s = tolmar.form.state();
            const auto header = s.headerRecord;
            const auto shortRecords = s.shortRecords;
            const sheet::ElevationGrid elevation = s.elevation;
            const std::string place = s.placeName, text3 = tolmar.window.text("Text3");
            const auto corners = std::tuple(s.westLongitude, s.southLatitude, s.eastLongitude,
                                            s.northLatitude, s.cellSpacingLon, s.cellSpacingLat);
            const ui::Canvas map = tolmar.form.map();

            auto path = hostile.make(folder);
            if (hostile.unreadableToTheUser) {
                fixture::becomeNobody();
            }
            openHostile(tolmar.window, hostile, path, [&] { tolmar.form.fopenClick(); });

            expectMessages(tolmar.window, hostile.tolmar, path, hostile.name);
            EXPECT_FALSE(tolmar.window.busy) << hostile.name;
            if (hostile.tolmar.refusal) {
                EXPECT_EQ(s.headerRecord, header) << hostile.name;
                EXPECT_EQ(s.shortRecords, shortRecords) << hostile.name;
                EXPECT_EQ(s.elevation, elevation) << hostile.name;
                EXPECT_EQ(s.placeName, place) << hostile.name;
                EXPECT_EQ(std::tuple(s.westLongitude, s.southLatitude, s.eastLongitude,
                                     s.northLatitude, s.cellSpacingLon, s.cellSpacingLat),
                          corners)
                    << hostile.name;
                EXPECT_TRUE(tolmar.form.map() == map) << hostile.name;
                EXPECT_EQ(tolmar.window.text("Text1"), place) << hostile.name;
                EXPECT_EQ(tolmar.window.text("Text3"), text3) << hostile.name;
            } else {
                for (int column = 1; column <= 200; ++column) {
                    for (int row = 1; row <= 200; ++row) {
                        ASSERT_EQ(s.elevation.at(column, row),
                                  metresOf(hostile, hostile.tolmar, column, row))
                            << hostile.name << " " << column << "," << row;
                    }
                }
                EXPECT_EQ(s.PathName, path.string()) << hostile.name;
            }
            EXPECT_TRUE(tolmar.window.enabled("drow")) << hostile.name;
        });
        std::filesystem::remove_all(folder);
    }
}

TEST(HostileSheets, NobexSaysWhatIsWrongOrReadsTheSheetAndOtherwiseKeepsTheSheetInUse) {
    for (const HostileSheet& hostile : kHostileSheets) {
        auto folder = fixture::freshFolder("sheets");
        expectInAWatchedChild(hostile, [&] {
            fixture::EnlargerHarness nobex;
            nobex.open(goodSheet().writeTo(folder / "good.mem"));
            const enlarger::EnlargerState before = nobex.form.state();
            const std::string text1 = nobex.window.text("Text1"),
                              text3 = nobex.window.text("Text3");
            const ui::Canvas overview = nobex.form.overview();

            auto path = hostile.make(folder);
            if (hostile.unreadableToTheUser) {
                fixture::becomeNobody();
            }
            openHostile(nobex.window, hostile, path, [&] { nobex.form.fopenClick(); });

            expectMessages(nobex.window, hostile.nobex, path, hostile.name);
            const enlarger::EnlargerState& s = nobex.form.state();
            if (hostile.nobex.refusal) {
                EXPECT_EQ(s.sheetRecords.records, before.sheetRecords.records) << hostile.name;
                EXPECT_EQ(s.sourceGrid, before.sourceGrid) << hostile.name;
                EXPECT_EQ(s.placeName, before.placeName) << hostile.name;
                EXPECT_EQ(s.intervalValue, before.intervalValue) << hostile.name;
                EXPECT_TRUE(nobex.form.overview() == overview) << hostile.name;
                EXPECT_EQ(nobex.window.text("Text1"), text1) << hostile.name;
                EXPECT_EQ(nobex.window.text("Text3"), text3) << hostile.name;
            } else {
                for (int row = 1; row <= 200; ++row) {
                    for (int column = 1; column <= 200; ++column) {
                        ASSERT_EQ(s.sourceGrid.at(row, column),
                                  metresOf(hostile, hostile.nobex, column, row))
                            << hostile.name << " " << column << "," << row;
                    }
                }
                EXPECT_EQ(s.PathName, "") << hostile.name;
            }
        });
        std::filesystem::remove_all(folder);
    }
}

TEST(HostileSheets, MemtoolInfoSaysWhatIsWrongAndNeverBlocks) {
    for (const HostileSheet& hostile : kHostileSheets) {
        if (!hostile.memtool.text) {
            continue;
        }
        auto folder = fixture::freshFolder("sheets");
        auto path = hostile.make(folder);
        fixture::ProgramRun run = fixture::runProgram(
            {MEMTOOL_PROGRAM, "info", path.string()}, folder,
            hostile.unreadableToTheUser ? fixture::becomeNobody : std::function<void()>());
        EXPECT_EQ(run.end.exitStatus, hostile.memtool.status)
            << hostile.name << ": " << run.end.describe() << "\n"
            << run.err;
        const std::string& said = hostile.memtool.status == 0 ? run.out : run.err;
        // A failure is one line in English, "memtool: <file>: <reason>".
        const std::string expected =
            hostile.memtool.status == 0 ? std::string(hostile.memtool.text)
                                        : "memtool: " + path.string() + ": " + hostile.memtool.text;
        EXPECT_NE(said.find(path.string()), std::string::npos) << hostile.name << said;
        EXPECT_NE(said.find(expected), std::string::npos) << hostile.name << said;
        std::filesystem::remove_all(folder);
    }
}
