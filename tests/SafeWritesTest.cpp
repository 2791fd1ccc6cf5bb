// A write that cannot be completed leaves the older file as it was and nothing beside it: the
// programs write to a temporary file in the target's folder and move it into place only when it
// is complete.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "sheet/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/EnlargerHarness.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

namespace {

enum class Failure { fullDisk, readOnlyFolder, readOnlyFile };

constexpr int kCannotLeaveRoot = 3;

constexpr uid_t kNobody = 65534;
constexpr rlim_t kFileSizeLimit = 16 * 1024;

// A file size limit far below any sheet or picture stands in for a full disk: the write fails with
// EFBIG where a full disk would fail with ENOSPC. Root may write anywhere, so for a read-only
// folder or file the child takes the unprivileged user "nobody" first.
void failWritesInThisProcess(Failure failure) {
    if (failure == Failure::fullDisk) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kFileSizeLimit, kFileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    } else if (geteuid() == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            _exit(kCannotLeaveRoot);
        }
    }
}

struct ChildResult {
    int exitCode = -1;  // -1: the child did not end by itself
    std::string said;   // the last message the program showed
};

// Runs `program` in a child process whose writes fail, and returns what the program said.
ChildResult runWithFailingWrites(Failure failure, const std::function<std::string()>& program) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error(std::strerror(errno));
    }
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        failWritesInThisProcess(failure);
        std::string said;
        try {
            said = program();
        } catch (...) {
            _exit(1);  // never back into the test runner: the parent reports the failure
        }
        std::size_t sent = 0;
        while (sent < said.size()) {
            ssize_t n = write(pipeEnds[1], said.data() + sent, said.size() - sent);
            if (n <= 0) {
                _exit(2);
            }
            sent += static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    ChildResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        result.said.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

struct Writer {
    const char* name;
    const char* fileName;
    // Opens the source, writes the target through the program's own dialogs, returns the last
    // message shown.
    std::function<std::string(const std::filesystem::path& source,
                              const std::filesystem::path& target)>
        write;
    // What the message says, by failure; "<reason>" stands for the system's words.
    const char* says;
};

const Writer kWriters[] = {
    {"nobex's enlarged sheet", "enlarged.mem",
     [](const std::filesystem::path& source, const std::filesystem::path& target) {
         fixture::EnlargerHarness nobex;
         nobex.open(source);
         nobex.enlargeAt(10, 10, target);
         return nobex.window.messages.back().text;
     },
     "<target>\n書き込めませんでした（<reason>）"},
    {"tolmar's picture", "map.bmp",
     [](const std::filesystem::path& source, const std::filesystem::path& target) {
         fixture::ViewerHarness tolmar;
         tolmar.open(source);
         tolmar.window.saveDialogAnswers.push_back(target.string());
         tolmar.window.messageAnswers.push_back(ui::kOk);
         tolmar.form.savefileClick();
         return tolmar.window.messages.back().text;
     },
     "<target>\n書き込めませんでした（<reason>）"},
};

std::string replaced(std::string text, const std::string& mark, const std::string& by) {
    if (auto at = text.find(mark); at != std::string::npos) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Writes the older file, lets each program fail to replace it, and checks what is left.
void expectTheOlderFileKept(Failure failure, int error) {
    constexpr auto kWriteBits = std::filesystem::perms::owner_write |
                                std::filesystem::perms::group_write |
                                std::filesystem::perms::others_write;
    for (const Writer& writer : kWriters) {
        auto folder = fixture::freshFolder("write");
        fixture::SheetBuilder source;
        source.field = [](int column, int row) { return fixture::tenths(column * row); };
        const auto sourcePath = source.writeTo(folder / "in" / "523877.mem");
        const auto target = folder / "out" / writer.fileName;
        fixture::writeBytes(target, "the older file");
        if (failure == Failure::readOnlyFolder) {
            // Only the folder is read-only: a writer that rewrote the file in place would
            // destroy it.
            std::filesystem::permissions(target, kWriteBits, std::filesystem::perm_options::add);
            std::filesystem::permissions(folder / "out", kWriteBits,
                                         std::filesystem::perm_options::remove);
        } else if (failure == Failure::readOnlyFile) {
            // The user's own file in the user's own folder, made read-only: the folder would let
            // a rename replace it.
            if (geteuid() == 0) {
                ASSERT_EQ(chown((folder / "out").c_str(), kNobody, kNobody), 0);
                ASSERT_EQ(chown(target.c_str(), kNobody, kNobody), 0);
            }
            std::filesystem::permissions(target, kWriteBits, std::filesystem::perm_options::remove);
        }

        ChildResult result =
            runWithFailingWrites(failure, [&] { return writer.write(sourcePath, target); });
        std::filesystem::permissions(folder / "out", std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        if (result.exitCode == kCannotLeaveRoot) {
            GTEST_SKIP() << "running as root and unable to become another user, so no folder is "
                            "read-only to this test";
        }

        ASSERT_EQ(result.exitCode, 0) << writer.name;
        EXPECT_EQ(result.said, replaced(replaced(writer.says, "<target>", target.string()),
                                        "<reason>", std::strerror(error)))
            << writer.name;
        EXPECT_EQ(contents(target), "the older file") << writer.name;
        EXPECT_EQ(entries(folder / "out"), std::vector<std::string>{writer.fileName})
            << writer.name;
        std::filesystem::remove_all(folder);
    }
}

}  // namespace

TEST(SafeWrites, AFullDiskKeepsTheOlderFileAndLeavesNoTemporary) {
    expectTheOlderFileKept(Failure::fullDisk, EFBIG);
}

TEST(SafeWrites, AReadOnlyFolderKeepsTheOlderFileAndLeavesNoTemporary) {
    expectTheOlderFileKept(Failure::readOnlyFolder, EACCES);
}

TEST(SafeWrites, AReadOnlyFileIsRefusedThoughItsFolderIsWritable) {
    expectTheOlderFileKept(Failure::readOnlyFile, EACCES);
}

// A file size limit (ulimit -f) would otherwise end memtool in the middle of its write, without a
// word and with its temporary file left beside the target.
TEST(SafeWrites, MemtoolUnderAFileSizeLimitSaysSoAndKeepsTheOlderFile) {
    struct Case {
        const char* fileName;
        std::vector<std::string> command;  // followed by the source sheet and the target
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"enlarged.mem", {"enlarge"}, {"--at", "10,10"}},
        {"map.bmp", {"render"}, {"--kind", "contour"}},
    };
    for (const Case& c : cases) {
        auto folder = fixture::freshFolder("limit");
        const auto source = fixture::SheetBuilder().writeTo(folder / "in" / "523877.mem");
        const auto target = folder / "out" / c.fileName;
        fixture::writeBytes(target, "the older file");
        std::vector<std::string> arguments = c.command;
        arguments.push_back(source.string());
        arguments.push_back(target.string());
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());

        arguments.insert(arguments.begin(), MEMTOOL_PROGRAM);
        // The signal as a shell leaves it, the limit as `ulimit -f` sets it.
        fixture::ProgramRun result = fixture::runProgram(arguments, folder, [] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit limit{kFileSizeLimit, kFileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        ASSERT_EQ(result.end.signal, 0) << c.fileName << " " << result.end.describe();
        EXPECT_EQ(result.end.exitStatus, 1) << c.fileName;
        EXPECT_EQ(result.err, "memtool: " + target.string() + ": Could not write (" +
                                  std::strerror(EFBIG) + ")\n")
            << c.fileName;
        EXPECT_EQ(contents(target), "the older file") << c.fileName;
        EXPECT_EQ(entries(folder / "out"), std::vector<std::string>{c.fileName}) << c.fileName;
    }
}

// Replacing a file changes its contents only: who may read and write it stays as its owner set
// it. A new file gets what any new file of the user gets.
TEST(SafeWrites, AReplacedFileKeepsItsPermissionsAndGroup) {
    const mode_t userMask = umask(022);
    // Root may give a file any group; anyone else keeps the test to their own.
    const gid_t group = geteuid() == 0 ? kNobody : getegid();
    struct Case {
        const char* name;
        std::optional<mode_t> before;  // nothing: no file yet
        mode_t after;
    };
    const Case cases[] = {
        {"private", 0600, 0600},
        {"for the group", 0640, 0640},
        {"for everyone, beyond the umask", 0666, 0666},
        {"executable", 0750, 0750},
        {"new", std::nullopt, 0644},
    };
    for (const Case& c : cases) {
        const auto target = fixture::freshFolder("modes") / "map.bmp";
        if (c.before) {
            fixture::writeBytes(target, "the older file");
            ASSERT_EQ(chown(target.c_str(), static_cast<uid_t>(-1), group), 0);
            ASSERT_EQ(chmod(target.c_str(), *c.before), 0);
        }
        sheet::writeFileAtomically(target, "the new file");

        struct stat written {};
        ASSERT_EQ(stat(target.c_str(), &written), 0);
        EXPECT_EQ(written.st_mode & 07777, c.after) << c.name;
        if (c.before) {
            EXPECT_EQ(written.st_gid, group) << c.name;
        }
        EXPECT_EQ(contents(target), "the new file") << c.name;
    }
    umask(userMask);
}

// A run killed in the middle of a write leaves its temporary file; the next write of the same
// target removes it, and nothing that only looks like one.
TEST(SafeWrites, TheNextWriteRemovesTheTemporaryOfAKilledWriteAndNothingElse) {
    const auto folder = fixture::freshFolder("leftover");
    const auto target = folder / "map.bmp";
    fixture::writeBytes(target, "the older file");
    pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{kFileSizeLimit, kFileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            sheet::writeFileAtomically(target, std::string(4 * kFileSizeLimit, 'x'));
        } catch (...) {
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    ASSERT_EQ(entries(folder).size(), 2u);  // the target and the temporary left behind

    std::vector<std::string> lookAlikes = {".map.bmp.AbC12",  ".map.bmp.AbC1234",
                                           ".map.bmp.AbC-12", ".map.bm.AbC123",
                                           "map.bmp.AbC123",  ".other.bmp.AbC123"};
    for (const std::string& name : lookAlikes) {
        fixture::writeBytes(folder / name, "someone's file");
    }
    std::filesystem::create_directory(folder / ".map.bmp.Folder");
    std::filesystem::create_symlink("map.bmp", folder / ".map.bmp.Linked");
    lookAlikes.insert(lookAlikes.end(), {".map.bmp.Folder", ".map.bmp.Linked", "map.bmp"});

    sheet::writeFileAtomically(target, "the new file", sheet::Durability::unflushed);
    std::vector<std::string> left = entries(folder);
    std::sort(left.begin(), left.end());
    std::sort(lookAlikes.begin(), lookAlikes.end());
    EXPECT_EQ(left, lookAlikes);
    EXPECT_EQ(contents(target), "the new file");
}
