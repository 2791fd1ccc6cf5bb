// memtool's standard output on a full disk, /dev/full and a pipe closed early: each failure is
// a failed run with its reason, never exit 0 with a cut-off output. The real programs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/SheetFixture.h"

namespace {

const std::string kSheet = TOLMAR_SAMPLES "/5238/523877.mem";
const std::string kProgramFolder = std::filesystem::path(MEMTOOL_PROGRAM).parent_path().string();

std::string failureOf(int error) {
    return "memtool: standard output: " + std::string(std::strerror(error)) + "\n";
}

// Every kind of thing memtool prints, by each of its programs.
const std::vector<std::vector<std::string>> kPrinting = {
    {MEMTOOL_PROGRAM, "render", kSheet, "-", "--kind", "tint"},
    {MEMTOOL_PROGRAM, "render", kSheet, "-", "--kind", "contour", "--format", "png"},
    {MEMTOOL_PROGRAM, "section", kSheet, "--from", "10,10", "--to", "399,399"},
    {MEMTOOL_PROGRAM, "section", kSheet, "--from", "10,10", "--to", "399,399", "--json"},
    {MEMTOOL_PROGRAM, "info", kSheet},
    {MEMTOOL_PROGRAM, "info", kSheet, "--json"},
    {MEMTOOL_PROGRAM, "--help"},
    {MEMTOOL_PROGRAM, "--version"},
    {kProgramFolder + "/memtool-convert", "--version"},
    {MEMTOOL_PROGRAM, "model", "--help"},
    {kProgramFolder + "/memtool-export", "export", "--help"},
};

std::string describe(const std::vector<std::string>& command) {
    std::string text;
    for (std::size_t k = 1; k < command.size(); ++k) {
        text += command[k] + " ";
    }
    return text;
}

}  // namespace

TEST(StandardOutput, EveryPrintOntoAFullDeviceFailsWithItsReason) {
    const auto folder = fixture::freshFolder("full");
    for (const auto& command : kPrinting) {
        fixture::ProgramRun run = fixture::runProgram(command, folder, [] {
            int full = open("/dev/full", O_WRONLY);
            if (full < 0 || dup2(full, 1) < 0) {
                _exit(125);
            }
        });
        EXPECT_EQ(run.end.exitStatus, 1) << describe(command) << run.end.describe();
        EXPECT_EQ(run.err, failureOf(ENOSPC)) << describe(command);
    }
}

// A disk that fills half-way through the picture: what fits is written, and the run says the
// rest was not.
TEST(StandardOutput, AFileSystemThatFillsUpFailsTheRun) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "mounting a small file system takes root";
    }
    const auto folder = fixture::freshFolder("small");
    const auto small = folder / "small";
    std::filesystem::create_directories(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    }
    struct Unmount {
        std::filesystem::path at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{small};
    const struct {
        std::vector<std::string> command;
        std::size_t fullSize;  // what a run writes where there is room
    } cases[] = {
        {{MEMTOOL_PROGRAM, "render", kSheet, "-", "--kind", "tint"}, 514894},
        {{MEMTOOL_PROGRAM, "section", kSheet, "--from", "0,0", "--to", "399,399", "--json"}, 37814},
    };
    for (const auto& c : cases) {
        const auto out = small / "out";
        fixture::ProgramRun run = fixture::runProgram(c.command, folder, [&out] {
            int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (file < 0 || dup2(file, 1) < 0) {
                _exit(125);
            }
        });
        EXPECT_EQ(run.end.exitStatus, 1) << describe(c.command);
        EXPECT_EQ(run.err, failureOf(ENOSPC)) << describe(c.command);
        EXPECT_LT(std::filesystem::file_size(out), c.fullSize);
        std::filesystem::remove(out);
    }
}

// A reader that has gone: with SIGPIPE as a shell leaves it the program ends by the signal, as
// every command in a pipeline does; with the signal ignored (as some launchers leave it) the
// write fails, and that is said.
TEST(StandardOutput, APipeClosedEarlyEndsTheRunEitherWay) {
    const auto folder = fixture::freshFolder("pipe");
    for (bool ignored : {false, true}) {
        for (const auto& command : kPrinting) {
            fixture::ProgramRun run = fixture::runProgram(command, folder, [ignored] {
                int ends[2];
                if (pipe(ends) != 0 || dup2(ends[1], 1) < 0) {
                    _exit(125);
                }
                close(ends[0]);
                std::signal(SIGPIPE, ignored ? SIG_IGN : SIG_DFL);
            });
            if (ignored) {
                EXPECT_EQ(run.end.exitStatus, 1) << describe(command);
                EXPECT_EQ(run.err, failureOf(EPIPE)) << describe(command);
            } else {
                EXPECT_EQ(run.end.signal, SIGPIPE) << describe(command) << run.end.describe();
                EXPECT_EQ(run.err, "") << describe(command);
            }
        }
    }
}
