// The real window programs as they start and end: with a settings file that is no regular file
// of sane size, and without a display.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/SheetFixture.h"

namespace {

// Far less than a settings file of gigabytes read whole; a program under the sanitizers, whose
// shadow memory follows every library it loads (the print dialog's among them), takes more.
#ifdef __SANITIZE_ADDRESS__
constexpr long kMostKilobytes = 768 * 1024;
#else
constexpr long kMostKilobytes = 512 * 1024;
#endif

struct Program {
    const char* name;
    const char* path;
    const char* sheet;  // relative to the samples
};

const Program kPrograms[] = {
    {"tolmar", TOLMAR_PROGRAM, "5238/523877.mem"},
    {"tolmar2", TOLMAR2_PROGRAM, "enlarged/523877_crater.mem"},
    {"nobex", NOBEX_PROGRAM, "5238/523877.mem"},
};

std::string samples() {
    const char* folder = std::getenv("TOLMAR_SAMPLES");
    return folder ? folder : ".";
}

// The number of lines of `text` that are `line`.
long linesThatAre(const std::string& text, const std::string& line) {
    long count = 0;
    for (std::size_t at = 0; (at = text.find(line + "\n", at)) != std::string::npos; ++at) {
        count += (at == 0 || text[at - 1] == '\n') ? 1 : 0;
    }
    return count;
}

// Runs the program on a sheet, with its settings in `config`, and ends it as a session's end
// does: a SIGTERM, sent before it starts and held back until the program takes it. A program
// that hangs on its way to its window is ended by the child's alarm instead.
fixture::ProgramRun startAndEnd(const Program& program, const std::filesystem::path& config,
                                const std::filesystem::path& scratch) {
    const std::filesystem::path runtime = scratch / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    return fixture::runProgram(
        {program.path, samples() + "/" + program.sheet}, scratch, [&config, &runtime] {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
#ifdef TOLMAR_ADDRESS_LIMIT_MB
            const rlim_t most = static_cast<rlim_t>(TOLMAR_ADDRESS_LIMIT_MB) << 20;
            const rlimit limit{most, most};
            setrlimit(RLIMIT_AS, &limit);
#endif
            sigset_t term;
            sigemptyset(&term);
            sigaddset(&term, SIGTERM);
            sigprocmask(SIG_BLOCK, &term, nullptr);
            raise(SIGTERM);
        });
}

struct SettingsCase {
    const char* name;
    // Makes what lies at the settings file `file`, with `folder` for anything it needs beside.
    std::function<bool(const std::filesystem::path& file, const std::filesystem::path& folder)>
        make;
    const char* reason;
    // Whatever lay there, and what it led to, is as it was after the run.
    std::function<void(const std::filesystem::path& file, const std::filesystem::path& folder)>
        check;
};

mode_t kindOf(const std::filesystem::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_mode & S_IFMT;
}

constexpr off_t kSparseSize = 4LL << 30;

const SettingsCase kSettingsCases[] = {
    {"a FIFO", [](const auto& file, const auto&) { return mkfifo(file.c_str(), 0600) == 0; },
     "not a regular file", [](const auto& file, const auto&) { EXPECT_EQ(kindOf(file), S_IFIFO); }},
    {"a sparse file of 4 GB",
     [](const auto& file, const auto&) {
         fixture::writeBytes(file, "");
         return truncate(file.c_str(), kSparseSize) == 0;
     },
     "larger than 1 MB",
     [](const auto& file, const auto&) {
         EXPECT_EQ(kindOf(file), S_IFREG);
         EXPECT_EQ(std::filesystem::file_size(file), static_cast<std::uintmax_t>(kSparseSize));
     }},
    {"a link to a FIFO",
     [](const auto& file, const auto& folder) {
         return mkfifo((folder / "fifo").c_str(), 0600) == 0 &&
                symlink((folder / "fifo").c_str(), file.c_str()) == 0;
     },
     "not a regular file",
     [](const auto& file, const auto& folder) {
         EXPECT_EQ(kindOf(file), S_IFLNK);
         EXPECT_EQ(kindOf(folder / "fifo"), S_IFIFO);
     }},
    // /dev/zero's numbers under a name of the test's own, as root only.
    {"a link to a character device",
     [](const auto& file, const auto& folder) {
         return mknod((folder / "zero").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0 &&
                symlink((folder / "zero").c_str(), file.c_str()) == 0;
     },
     "not a regular file",
     [](const auto& file, const auto& folder) {
         EXPECT_EQ(kindOf(file), S_IFLNK);
         struct stat device {};
         ASSERT_EQ(lstat((folder / "zero").c_str(), &device), 0);
         EXPECT_TRUE(S_ISCHR(device.st_mode));
         EXPECT_EQ(device.st_rdev, makedev(1, 5));
     }},
    {"a FIFO as its lock file",
     [](const auto& file, const auto&) {
         fixture::writeBytes(file, "[General]\n");
         return mkfifo((file.string() + ".lock").c_str(), 0600) == 0;
     },
     "its lock file: not a regular file",
     [](const auto& file, const auto&) {
         EXPECT_EQ(fixture::bytesOf(file), "[General]\n");
         EXPECT_EQ(kindOf(file.string() + ".lock"), S_IFIFO);
     }},
};

}  // namespace

// Each program starts, opens its sheet, ends and leaves the settings file, and whatever it led
// to, as it was; it says once that it keeps no history there.
TEST(WindowPrograms, ASettingsFileThatIsNoSaneRegularFileIsLeftAloneWithANote) {
    std::string skipped;
    for (const Program& program : kPrograms) {
        for (const SettingsCase& c : kSettingsCases) {
            const auto folder = fixture::freshFolder(std::string(program.name) + "-settings");
            const auto config = folder / "config";
            const auto file = config / "tolmar" / (std::string(program.name) + ".conf");
            std::filesystem::create_directories(file.parent_path());
            if (!c.make(file, folder)) {
                if (errno == EPERM) {
                    skipped = std::string(c.name) + ": " + std::strerror(errno) +
                              " (device nodes are made by root only)";
                    continue;
                }
                FAIL() << c.name << ": " << std::strerror(errno);
            }
            SCOPED_TRACE(std::string(program.name) + " with " + c.name);
            fixture::ProgramRun run = startAndEnd(program, config, folder);
            EXPECT_EQ(run.end.exitStatus, 0) << run.end.describe() << "\n" << run.err;
            EXPECT_EQ(linesThatAre(run.err, std::string(program.name) + ": " + file.string() +
                                                ": " + c.reason +
                                                "; the recent sheets are neither read nor kept"),
                      1)
                << run.err;
            EXPECT_LT(run.end.peakKilobytes, kMostKilobytes);
            c.check(file, folder);
        }
    }
    if (!skipped.empty()) {
        GTEST_SKIP() << "the other cases ran; not run: " << skipped;
    }
}

// A regular settings file is read and written as ever, through a link too: the link stays.
TEST(WindowPrograms, ARegularSettingsFileKeepsTheHistory) {
    for (const Program& program : kPrograms) {
        const auto folder = fixture::freshFolder(std::string(program.name) + "-regular");
        const auto config = folder / "config";
        const auto real = folder / "real.conf";
        fixture::writeBytes(real, "");
        std::filesystem::create_directories(config / "tolmar");
        const auto file = config / "tolmar" / (std::string(program.name) + ".conf");
        std::filesystem::create_symlink(real, file);
        fixture::ProgramRun run = startAndEnd(program, config, folder);
        EXPECT_EQ(run.end.exitStatus, 0) << program.name << " " << run.end.describe();
        EXPECT_EQ(run.err.find("recent sheets"), std::string::npos) << run.err;
        EXPECT_EQ(kindOf(file), S_IFLNK);
        EXPECT_NE(fixture::bytesOf(real).find(program.sheet), std::string::npos) << program.name;
    }
}

// With no display the programs say so in one line and end with 1; their --help and --version
// need none.
TEST(WindowPrograms, WithoutADisplayTheProgramsSaySoInOneLineAndStillAnswerHelpAndVersion) {
    const auto folder = fixture::freshFolder("no-display");
    for (const Program& program : kPrograms) {
        const struct {
            const char* display;  // nothing: none set
            std::string reason;
        } displays[] = {
            {nullptr, "none is set (DISPLAY, WAYLAND_DISPLAY)"},
            {":4711", "the display DISPLAY=:4711 cannot be opened"},
        };
        for (const auto& display : displays) {
            auto environment = [&display] {
                unsetenv("QT_QPA_PLATFORM");
                unsetenv("WAYLAND_DISPLAY");
                unsetenv("DISPLAY");
                if (display.display) {
                    setenv("DISPLAY", display.display, 1);
                }
            };
            fixture::ProgramRun run = fixture::runProgram(
                {program.path, samples() + "/" + program.sheet}, folder, environment);
            EXPECT_EQ(run.end.exitStatus, 1) << program.name << " " << run.end.describe();
            EXPECT_EQ(run.err, std::string(program.name) + ": the window needs a display, and " +
                                   display.reason +
                                   "; memtool does the same work from the shell (see memtool "
                                   "--help)\n");

            fixture::ProgramRun version =
                fixture::runProgram({program.path, "--version"}, folder, environment);
            EXPECT_EQ(version.end.exitStatus, 0) << program.name;
            EXPECT_EQ(version.out, std::string(program.name) + " " TOLMAR_VERSION "\n");
            fixture::ProgramRun help =
                fixture::runProgram({program.path, "--help"}, folder, environment);
            EXPECT_EQ(help.end.exitStatus, 0) << program.name;
            EXPECT_EQ(help.out.rfind("Usage: ", 0), 0u) << help.out;
        }
    }
}
