// What memtool's outputs do when the path is not a regular file: a FIFO or a character device is
// written through and stays what it was, a folder or a socket is refused, and several runs
// writing one file at once all succeed. The real program, on real FIFOs and device nodes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <future>
#include <string>
#include <vector>

#include "sheet/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/SheetFixture.h"

namespace {

const std::string kSheet = TOLMAR_SAMPLES "/5238/523877.mem";

fixture::ProgramRun runMemtool(std::vector<std::string> arguments,
                               const std::filesystem::path& scratch,
                               const std::function<void()>& prepare = {}) {
    arguments.insert(arguments.begin(), MEMTOOL_PROGRAM);
    return fixture::runProgram(arguments, scratch, prepare);
}

// Reads the FIFO until its writer closes it, on a thread of its own; at most `keep` bytes are
// taken, and then the reader closes its end.
std::future<std::string> readFifo(const std::filesystem::path& fifo,
                                  std::size_t keep = std::string::npos) {
    return std::async(std::launch::async, [fifo, keep] {
        std::string got;
        int fd = open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
        char buffer[65536];
        for (ssize_t n; got.size() < keep && (n = read(fd, buffer, sizeof buffer)) > 0;) {
            got.append(buffer, static_cast<std::size_t>(n));
        }
        close(fd);
        return got.substr(0, keep);
    });
}

mode_t kindOf(const std::filesystem::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_mode & S_IFMT;
}

struct Output {
    const char* name;
    // The command, with OUT for the output's path.
    std::vector<std::string> arguments;
};

const Output kOutputs[] = {
    {"picture.bmp", {"render", kSheet, "OUT", "--kind", "contour"}},
    {"picture.png", {"render", kSheet, "OUT", "--kind", "tint"}},
    {"raster.tif", {"export", kSheet, "OUT"}},
    {"figure.svg", {"section", kSheet, "--from", "10,10", "--to", "300,200", "--svg", "OUT"}},
    {"solid.stl", {"model", kSheet, "--interval", "200", "--stl", "OUT"}},
};

std::vector<std::string> withOutput(std::vector<std::string> arguments,
                                    const std::filesystem::path& output) {
    for (std::string& argument : arguments) {
        if (argument == "OUT") {
            argument = output.string();
        }
    }
    return arguments;
}

}  // namespace

// A reader on the other end of a FIFO gets what a regular file would hold, and the FIFO stays.
TEST(OutputKinds, EveryOutputOntoAFifoIsWrittenThroughIt) {
    for (const Output& output : kOutputs) {
        const auto folder = fixture::freshFolder(output.name);
        const auto file = folder / "file" / output.name;
        std::filesystem::create_directories(file.parent_path());
        ASSERT_EQ(runMemtool(withOutput(output.arguments, file), folder).end.exitStatus, 0);

        const auto fifo = folder / output.name;
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::future<std::string> read = readFifo(fifo);
        fixture::ProgramRun run = runMemtool(withOutput(output.arguments, fifo), folder);
        EXPECT_EQ(run.end.exitStatus, 0) << output.name << " " << run.err;
        EXPECT_EQ(read.get(), fixture::bytesOf(file)) << output.name;
        EXPECT_EQ(kindOf(fifo), S_IFIFO) << output.name;
    }
}

// A reader that goes away early is a write that failed: said, with exit 1, not a silent end by
// SIGPIPE.
TEST(OutputKinds, AFifoWhoseReaderLeavesEarlyIsAFailureWithItsReason) {
    const auto folder = fixture::freshFolder("leaves");
    const auto fifo = folder / "solid.stl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::future<std::string> read = readFifo(fifo, 80);
    fixture::ProgramRun run =
        runMemtool({"model", kSheet, "--interval", "200", "--stl", fifo.string()}, folder);
    EXPECT_EQ(read.get().size(), 80u);
    EXPECT_EQ(run.end.signal, 0) << run.end.describe();
    EXPECT_EQ(run.end.exitStatus, 1);
    EXPECT_EQ(run.err,
              "memtool: " + fifo.string() + ": Could not write (" + std::strerror(EPIPE) + ")\n");
    EXPECT_EQ(kindOf(fifo), S_IFIFO);
}

// Device nodes made here, as root only: /dev/full's and /dev/null's numbers under other names.
TEST(OutputKinds, ACharacterDeviceIsWrittenThroughAndNeverReplaced) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "making device nodes takes root";
    }
    const auto folder = fixture::freshFolder("devices");
    std::filesystem::create_directories(folder / "dv");
    const struct {
        const char* name;
        unsigned minor;
        int exitStatus;
        std::string err;
    } cases[] = {
        {"full", 7, 1,
         "memtool: " + (folder / "dv" / "full").string() + ": Could not write (" +
             std::strerror(ENOSPC) + ")\n"},
        {"null", 3, 0, ""},
    };
    for (const auto& c : cases) {
        const auto device = folder / "dv" / c.name;
        if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, c.minor)) != 0) {
            GTEST_SKIP() << "cannot make device nodes here: " << std::strerror(errno);
        }
        fixture::ProgramRun run = runMemtool(
            {"model", kSheet, (folder / "cuts").string(), "--interval", "100", "--stl", device},
            folder);
        EXPECT_EQ(run.end.exitStatus, c.exitStatus) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        struct stat status {};
        ASSERT_EQ(lstat(device.c_str(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << c.name;
        EXPECT_EQ(status.st_rdev, makedev(1, c.minor)) << c.name;
    }
}

// /dev/stdout names the program's own standard output: what is written there takes its place in
// that stream, before the samples the command prints after it, even when the shell sent the
// stream to a file. The link is the test's own, made as /dev/stdout is.
TEST(OutputKinds, ANameOfStandardOutputWritesIntoTheStreamInItsPlace) {
    const auto folder = fixture::freshFolder("stdout");
    const auto figure = folder / "figure.svg";
    const std::vector<std::string> section = {"section", kSheet, "--from",
                                              "10,10",   "--to", "300,200"};
    std::vector<std::string> toFile = section;
    toFile.insert(toFile.end(), {"--svg", figure.string()});
    fixture::ProgramRun expected = runMemtool(toFile, folder);
    ASSERT_EQ(expected.end.exitStatus, 0);

    const auto standardOutput = folder / "stdout.svg";
    std::filesystem::create_symlink("/proc/self/fd/1", standardOutput);
    std::vector<std::string> toStream = section;
    toStream.insert(toStream.end(), {"--svg", standardOutput.string()});
    fixture::ProgramRun run = runMemtool(toStream, folder);
    EXPECT_EQ(run.end.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, fixture::bytesOf(figure) + expected.out);
    EXPECT_EQ(kindOf(standardOutput), S_IFLNK);
}

TEST(OutputKinds, WhatIsNoFileOrStreamIsRefusedAndKept) {
    const auto folder = fixture::freshFolder("refused");
    std::filesystem::create_directories(folder / "folder.stl");
    fixture::writeBytes(folder / "folder.stl" / "inside", "kept");
    const auto socketPath = folder / "socket.stl";
    int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::filesystem::create_symlink("nowhere.stl", folder / "dangling.stl");
    const struct {
        const char* name;
        const char* reason;
        mode_t kind;
    } cases[] = {
        {"folder.stl", "it is a folder", S_IFDIR},
        {"socket.stl", "it is a socket", S_IFSOCK},
        {"dangling.stl", "the link leads to no file", S_IFLNK},
    };
    for (const auto& c : cases) {
        const auto target = folder / c.name;
        fixture::ProgramRun run =
            runMemtool({"model", kSheet, "--interval", "200", "--stl", target}, folder);
        EXPECT_EQ(run.end.exitStatus, 1) << c.name;
        EXPECT_EQ(run.err,
                  "memtool: " + target.string() + ": Could not write (" + c.reason + ")\n");
        EXPECT_EQ(kindOf(target), c.kind) << c.name;
    }
    close(socketFd);
    EXPECT_EQ(fixture::bytesOf(folder / "folder.stl" / "inside"), "kept");
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.stl"));
}

// A link to a regular file has that file replaced; the link stays a link.
TEST(OutputKinds, ALinkToAFileHasTheFileReplacedAndStays) {
    const auto folder = fixture::freshFolder("link");
    fixture::writeBytes(folder / "real" / "solid.stl", "the older solid");
    std::filesystem::create_symlink("real/solid.stl", folder / "solid.stl");
    fixture::ProgramRun run =
        runMemtool({"model", kSheet, "--interval", "200", "--stl", folder / "solid.stl"}, folder);
    EXPECT_EQ(run.end.exitStatus, 0) << run.err;
    EXPECT_EQ(kindOf(folder / "solid.stl"), S_IFLNK);
    EXPECT_EQ(fixture::bytesOf(folder / "real" / "solid.stl").substr(0, 15), "523877 stepped ");
}

// A window must not freeze on a FIFO no one reads: the window programs refuse it at once.
TEST(OutputKinds, AFifoWithoutAReaderIsRefusedWhereTheProgramAsksSo) {
    const auto folder = fixture::freshFolder("no-reader");
    const auto fifo = folder / "picture.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fixture::ChildEnd end = fixture::runInChild([&] {
        sheet::refusePipesWithoutReader();
        try {
            sheet::writeFileAtomically(fifo, "picture", sheet::Durability::unflushed);
        } catch (const std::runtime_error& refusal) {
            return std::string(refusal.what()) ==
                           fifo.string() +
                               "\n書き込めませんでした（読み出すプログラムがありません）"
                       ? 0
                       : 2;
        }
        return 1;
    });
    EXPECT_FALSE(end.hung());
    EXPECT_EQ(end.exitStatus, 0) << end.describe();
    EXPECT_EQ(kindOf(fifo), S_IFIFO);
}

// Eight runs writing one picture at once all succeed, and the picture is one of them whole: a
// finishing run sweeps no temporary file another run is still writing.
TEST(OutputKinds, EightRunsWritingOnePictureAtOnceAllSucceed) {
    const auto folder = fixture::freshFolder("eight");
    const auto alone = folder / "alone.bmp";
    ASSERT_EQ(runMemtool({"render", kSheet, alone, "--kind", "contour"}, folder).end.exitStatus, 0);
    const auto picture = folder / "out" / "map.bmp";
    std::filesystem::create_directories(picture.parent_path());
    for (int round = 0; round < 3; ++round) {
        std::vector<std::future<fixture::ProgramRun>> runs;
        for (int k = 0; k < 8; ++k) {
            const auto scratch = folder / ("run" + std::to_string(k));
            std::filesystem::create_directories(scratch);
            runs.push_back(std::async(std::launch::async, [=] {
                return runMemtool({"render", kSheet, picture, "--kind", "contour"}, scratch);
            }));
        }
        for (auto& run : runs) {
            fixture::ProgramRun done = run.get();
            EXPECT_EQ(done.end.exitStatus, 0) << "round " << round << ": " << done.err;
            EXPECT_EQ(done.err, "");
        }
        EXPECT_EQ(fixture::bytesOf(picture), fixture::bytesOf(alone));
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(picture.parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"map.bmp", "map.bmp.aux.xml", "map.bpw"}));
    }
}

// The temporary file of a write under way is locked by its writer, and a sweep leaves it; the
// same name unlocked is a killed write's leftover and goes.
TEST(OutputKinds, TheSweepLeavesATemporaryItsWriterHolds) {
    const auto folder = fixture::freshFolder("held");
    const auto held = folder / ".map.bmp.Held01";
    const auto left = folder / ".map.bmp.Left01";
    fixture::writeBytes(held, "being written");
    fixture::writeBytes(left, "left by a killed write");
    int fd = open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    sheet::writeFileAtomically(folder / "map.bmp", "the picture", sheet::Durability::unflushed);
    EXPECT_TRUE(std::filesystem::exists(held));
    EXPECT_FALSE(std::filesystem::exists(left));
    close(fd);
}

// In a batch's folder a name the sweep did not list is written as a new file; one that has
// appeared since is what it is: a link is followed and stays, a folder is refused and kept, and a
// name the batch made is replaced. Nothing is left beside them.
TEST(OutputKinds, ASweptFolderLooksAtWhatHasAppearedSinceItWasListed) {
    const auto folder = fixture::freshFolder("swept");
    fixture::writeBytes(folder / "old.bmp", "the older file");
    const sheet::FolderSweep sweep(folder);
    sheet::writeFileAtomically(folder / "new.bmp", "first", sheet::Durability::unflushed);
    sheet::writeFileAtomically(folder / "old.bmp", "replaced", sheet::Durability::unflushed);
    fixture::writeBytes(folder / "aim.txt", "linked");
    std::filesystem::create_symlink("aim.txt", folder / "link.bmp");
    std::filesystem::create_directory(folder / "folder.bmp");
    sheet::writeFileAtomically(folder / "link.bmp", "through the link",
                               sheet::Durability::unflushed);
    EXPECT_THROW(
        sheet::writeFileAtomically(folder / "folder.bmp", "refused", sheet::Durability::unflushed),
        std::runtime_error);
    sheet::writeFileAtomically(folder / "new.bmp", "second", sheet::Durability::flushed);

    EXPECT_EQ(fixture::bytesOf(folder / "new.bmp"), "second");
    EXPECT_EQ(fixture::bytesOf(folder / "old.bmp"), "replaced");
    EXPECT_EQ(fixture::bytesOf(folder / "aim.txt"), "through the link");
    EXPECT_EQ(kindOf(folder / "link.bmp"), S_IFLNK);
    EXPECT_EQ(kindOf(folder / "folder.bmp"), S_IFDIR);
    const mode_t mask = umask(0);
    umask(mask);
    struct stat made {};
    ASSERT_EQ(stat((folder / "new.bmp").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0666 & ~mask);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"aim.txt", "folder.bmp", "link.bmp", "new.bmp",
                                               "old.bmp"}));
}
