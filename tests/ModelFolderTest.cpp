// A folder of cut files holds one model of a sheet, whole, whatever ran before and whatever fails
// on the way: tried on the real memtool.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/SheetFixture.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kSheet = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";

// Every entry of the folder, hidden ones too, with its bytes.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] =
            entry.is_regular_file() ? fixture::bytesOf(entry.path()) : "(not a file)";
    }
    return files;
}

fixture::ProgramRun model(const fs::path& folder, int interval, const fs::path& scratch,
                          const std::function<void()>& prepare = {}) {
    return fixture::runProgram({MEMTOOL_PROGRAM, "model", kSheet.string(), folder.string(),
                                "--interval", std::to_string(interval)},
                               scratch, prepare);
}

// The names of one model of 523877: its layers, the overview and the PDF.
std::vector<std::string> modelNames(int layers) {
    std::vector<std::string> names;
    for (int k = 1; k <= layers; ++k) {
        names.push_back("523877_" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".svg");
    }
    names.push_back("523877_layers.pdf");
    names.push_back("523877_overview.svg");
    return names;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : contentsOf(folder)) {
        names.push_back(name);
    }
    return names;
}

// One model whole: as many layer files as the overview counts cards, each layer one interval
// above the one below it (as far as its label says; a layer too small for the whole label
// carries its number alone, or nothing where not even that fits).
void expectOneModel(const fs::path& folder) {
    const std::string overview = fixture::bytesOf(folder / "523877_overview.svg");
    std::smatch count;
    ASSERT_TRUE(std::regex_search(overview, count, std::regex("(\\d+)m interval, (\\d+) layers")));
    const int interval = std::stoi(count[1]);
    const int layers = std::stoi(count[2]);
    EXPECT_EQ(namesIn(folder), modelNames(layers));
    int below = -1;
    for (int k = 1; k <= layers; ++k) {
        const std::string name = modelNames(layers)[static_cast<std::size_t>(k - 1)];
        std::smatch label;
        const std::string svg = fixture::bytesOf(folder / name);
        if (!std::regex_search(svg, label, std::regex(" (\\d+) \\((\\d+) m\\)<"))) {
            if (std::regex_search(svg, label, std::regex(">(\\d+)</text>"))) {
                EXPECT_EQ(std::stoi(label[1]), k) << name;
            }
            below = -1;
            continue;
        }
        EXPECT_EQ(std::stoi(label[1]), k) << name;
        if (below >= 0) {
            EXPECT_EQ(std::stoi(label[2]), below + interval) << name;
        }
        below = std::stoi(label[2]);
    }
}

TEST(ModelFolder, AModelWrittenAgainReplacesTheEarlierOneWhole) {
    const fs::path folder = fixture::freshFolder("model-again");
    const fs::path cut = folder / "cut";
    // 27 layers, then 14: the earlier layers 15 to 27 go; then 27 again over the 14.
    for (int interval : {50, 100, 50}) {
        fixture::ProgramRun run = model(cut, interval, folder);
        ASSERT_EQ(run.end.exitStatus, 0) << run.err;
        expectOneModel(cut);
    }
    // Another sheet's model lies beside it untouched.
    fixture::writeBytes(cut / "523876_01.svg", "the model of another sheet");
    ASSERT_EQ(model(cut, 100, folder).end.exitStatus, 0);
    EXPECT_EQ(fixture::bytesOf(cut / "523876_01.svg"), "the model of another sheet");
}

// A file named as a layer that is not a cut file, or one that is no regular file, is the user's:
// the folder is refused as it stands, naming it.
TEST(ModelFolder, FilesOfTheUserUnderCutFileNamesAreNeitherRemovedNorMixedIn) {
    const fs::path folder = fixture::freshFolder("model-foreign");
    const fs::path cut = folder / "cut";
    ASSERT_EQ(model(cut, 50, folder).end.exitStatus, 0);
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string message;
    };
    const Case cases[] = {
        {"523877_40.svg", [](const fs::path& p) { fixture::writeBytes(p, "my notes"); },
         "files named as cut files of 523877 that are not cut files (523877_40.svg)"},
        {"523877_99.svg", [](const fs::path& p) { fs::create_symlink(kSheet, p); },
         "files named as cut files of 523877 that are not cut files (523877_99.svg)"},
        {"523877_03.svg",
         [](const fs::path& p) {
             fs::remove(p);
             ASSERT_EQ(mkfifo(p.c_str(), 0644), 0);
         },
         "523877_03.svg: not a regular file, so it is not replaced"},
    };
    for (const Case& c : cases) {
        c.make(cut / c.name);
        const std::map<std::string, std::string> before = contentsOf(cut);
        fixture::ProgramRun run = model(cut, 100, folder);
        EXPECT_EQ(run.end.exitStatus, 1) << c.name << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(contentsOf(cut), before) << c.name;
        fs::remove(cut / c.name);
    }
}

TEST(ModelFolder, OnlyTheLastFolderOfThePathIsMade) {
    const fs::path folder = fixture::freshFolder("model-parents");
    fixture::ProgramRun run = model(folder / "no" / "such" / "cut", 100, folder);
    EXPECT_EQ(run.end.exitStatus, 1);
    EXPECT_EQ(run.err, "memtool: " + (folder / "no/such/cut").string() + ": the folder " +
                           (folder / "no/such").string() +
                           " does not exist; only the model's own folder is made\n");
    EXPECT_FALSE(fs::exists(folder / "no"));
}

// A write that fails part of the way (here the file-size limit stops the PDF, the largest file)
// leaves the folder as it was: the earlier model whole, nothing of the new one, and a folder
// that was made for it gone again.
TEST(ModelFolder, AWriteThatFailsLeavesTheFolderAsItWas) {
    const fs::path folder = fixture::freshFolder("model-fails");
    const fs::path cut = folder / "cut";
    ASSERT_EQ(model(cut, 400, folder).end.exitStatus, 0);
    const std::map<std::string, std::string> before = contentsOf(cut);
    auto smallFiles = [] {
        rlimit limit{40'000, 40'000};  // the layers fit, the PDF at 100 m does not
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    fixture::ProgramRun run = model(cut, 100, folder, smallFiles);
    EXPECT_EQ(run.end.exitStatus, 1) << run.err;
    EXPECT_EQ(run.err.rfind("memtool: " + (cut / "523877_layers.pdf").string() +
                                ": Could not write (File too large)\n",
                            0),
              0u)
        << run.err;
    EXPECT_EQ(contentsOf(cut), before);

    EXPECT_EQ(model(folder / "new", 100, folder, smallFiles).end.exitStatus, 1);
    EXPECT_FALSE(fs::exists(folder / "new"));
}

// The same on a disk that fills, as root on a small tmpfs of its own.
TEST(ModelFolder, AFullDiskLeavesTheFolderAsItWas) {
    const fs::path folder = fixture::freshFolder("model-full");
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=200k") != 0) {
        GTEST_SKIP() << "a tmpfs cannot be mounted here (" << std::strerror(errno)
                     << "): the file-size limit above stands in for a full disk";
    }
    struct Unmount {
        fs::path at;
        ~Unmount() { umount(at.c_str()); }
    } unmount{disk};
    const fs::path cut = disk / "cut";
    ASSERT_EQ(model(cut, 150, folder).end.exitStatus, 0);
    const std::map<std::string, std::string> before = contentsOf(cut);
    fixture::ProgramRun run = model(cut, 100, folder);  // 14 layers do not fit beside 10
    EXPECT_EQ(run.end.exitStatus, 1);
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    EXPECT_EQ(contentsOf(cut), before);
    EXPECT_EQ(namesIn(disk), std::vector<std::string>{"cut"});
}

// Runs at once into one folder, each a real process: however they interleave, the folder ends
// with one of the models whole.
TEST(ModelFolder, RunsAtOnceLeaveOneModelWhole) {
    const fs::path folder = fixture::freshFolder("model-at-once");
    const fs::path cut = folder / "cut";
    std::vector<pid_t> children;
    for (int round = 0; round < 2; ++round) {
        for (const char* interval : {"50", "100", "150", "200", "300", "400"}) {
            std::vector<std::string> words = {MEMTOOL_PROGRAM, "model",      kSheet.string(),
                                              cut.string(),    "--interval", interval};
            std::vector<char*> argv;
            for (std::string& word : words) {
                argv.push_back(word.data());
            }
            argv.push_back(nullptr);
            posix_spawn_file_actions_t quiet;
            posix_spawn_file_actions_init(&quiet);
            posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
            pid_t child = 0;
            ASSERT_EQ(posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ), 0);
            posix_spawn_file_actions_destroy(&quiet);
            children.push_back(child);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    expectOneModel(cut);
}

}  // namespace
