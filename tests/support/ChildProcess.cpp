/*
 * Forks a child for a test, waits for it, and turns its wait status into an exit status or a
 * signal, with its peak memory. Running a program builds on this: the child points its standard
 * streams at /dev/null and two scratch files, runs the caller's preparation and then execs. The
 * parent reads the two files only once the child has been reaped, so the output is complete.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace fixture {

namespace {

// Far beyond what any case takes; only a program that never returns meets it.
constexpr unsigned kAlarmSeconds = 60;

std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

bool ChildEnd::hung() const {
    return signal == SIGALRM;
}

std::string ChildEnd::describe() const {
    if (hung()) {
        return "hung until its alarm ended it";
    }
    return signal ? "ended by signal " + std::to_string(signal)
                  : "exited with " + std::to_string(exitStatus);
}

ChildEnd runInChild(const std::function<int()>& body) {
    // Output still buffered at the fork would be copied into the child and written twice.
    std::fflush(nullptr);
    pid_t child = fork();
    if (child == 0) {
        // The alarm outlives an exec, so it watches a program the child becomes as well.
        alarm(kAlarmSeconds);
        int status = body();
        std::fflush(nullptr);
        // _exit skips the exit handlers and static destructors inherited from the test process;
        // stdio is therefore flushed by hand just before.
        _exit(status);
    }
    int status = 0;
    rusage usage{};
    EXPECT_EQ(wait4(child, &status, 0, &usage), child);
    ChildEnd end;
    end.peakKilobytes = usage.ru_maxrss;
    if (WIFEXITED(status)) {
        end.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}

void becomeNobody() {
    // The order matters: once the user id is given up, the process may no longer change its
    // groups.
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
        std::perror("becoming nobody");
        _exit(125);
    }
}

ProgramRun runProgram(const std::vector<std::string>& command, const std::filesystem::path& scratch,
                      const std::function<void()>& prepare) {
    const std::filesystem::path out = scratch / "stdout", err = scratch / "stderr";
    ProgramRun run;
    run.end = runInChild([&] {
        int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        int input = open("/dev/null", O_RDONLY);
        if (outFile < 0 || errFile < 0 || input < 0 || dup2(input, 0) < 0 || dup2(outFile, 1) < 0 ||
            dup2(errFile, 2) < 0) {
            return 126;
        }
        // Runs after the redirection, so whatever it prints lands in the scratch files; the
        // environment, limits and signal mask it sets carry over the exec.
        if (prepare) {
            prepare();
        }
        std::vector<char*> argv;
        for (const std::string& word : command) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        // execv searches no PATH and returns only on failure, so 127 means the program never
        // started.
        execv(argv[0], argv.data());
        return 127;
    });
    run.out = contentsOf(out);
    run.err = contentsOf(err);
    return run;
}

}  // namespace fixture
