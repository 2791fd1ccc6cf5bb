#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fixture {

// How a child ended: its exit status, or the signal that ended it.
struct ChildEnd {
    int exitStatus = -1;  // -1 when a signal ended it
    int signal = 0;
    long peakKilobytes = 0;  // the most memory it held at once (its peak resident size)
    bool hung() const;       // still running when its alarm rang, and ended by it
    std::string describe() const;
};

// Runs `body` in a forked child whose alarm ends it should it hang (a program that blocks must
// fail its test, not stop the suite); the child exits with what `body` returns.
ChildEnd runInChild(const std::function<int()>& body);

// In a child: from root, becomes nobody, for whom a file without read permission is unreadable.
// The child's folders must be open to everyone.
void becomeNobody();

struct ProgramRun {
    ChildEnd end;
    std::string out;
    std::string err;
};

// Runs a program as a child process, its output caught in files in `scratch`; `prepare` runs in
// the child just before the program starts (to become nobody, to set a limit).
ProgramRun runProgram(const std::vector<std::string>& command, const std::filesystem::path& scratch,
                      const std::function<void()>& prepare = {});

}  // namespace fixture
