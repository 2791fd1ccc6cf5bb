#include "sheet/StreamOutput.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <ctime>

#include "sheet/FileWriting.h"
#include "wording/Translation.h"

namespace sheet {

namespace {

// Links lead on at most this many times, as the system's own limit.
constexpr int kMostLinks = 40;

// A reader that goes away ends a writer with SIGPIPE: a window would vanish, memtool would end
// without a word. While the bytes are written the signal is held back in this thread, so the
// write fails with EPIPE instead and is reported; a signal the write raised is then taken back.
class PipeSignalHeld {
  public:
    PipeSignalHeld() {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &before_);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;
    ~PipeSignalHeld() {
        if (!alreadyPending_) {
            const timespec now{0, 0};
            while (sigtimedwait(&pipeSignal_, nullptr, &now) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }

  private:
    sigset_t pipeSignal_{};
    sigset_t before_{};
    bool alreadyPending_ = false;
};

int openForWriting(const std::filesystem::path& target, int flags) {
    int fd = -1;
    do {
        fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | flags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

int ownDescriptorNamed(const std::filesystem::path& target) {
    std::error_code ec;
    const std::filesystem::path descriptors = std::filesystem::canonical("/proc/self/fd", ec);
    if (ec) {
        return -1;
    }
    std::filesystem::path path = target;
    for (int step = 0; step < kMostLinks; ++step) {
        const std::filesystem::path folder =
            path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
        if (std::filesystem::canonical(folder, ec) == descriptors && !ec) {
            const std::string name = path.filename().string();
            int descriptor = -1;
            auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), descriptor);
            const bool whole = error == std::errc() && end == name.data() + name.size();
            return whole && fcntl(descriptor, F_GETFD) >= 0 ? descriptor : -1;
        }
        if (!std::filesystem::is_symlink(path, ec)) {
            return -1;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) {
            return -1;
        }
        path = next.is_absolute() ? next : folder / next;
    }
    return -1;
}

void writeToDescriptor(const std::filesystem::path& target, int descriptor,
                       std::string_view bytes) {
    const PipeSignalHeld held;
    if (int error = writeAll(descriptor, bytes)) {
        failToWrite(target, error);
    }
}

void writeThroughStream(const std::filesystem::path& target, std::string_view bytes,
                        bool waitForReader) {
    int fd = openForWriting(target, waitForReader ? 0 : O_NONBLOCK);
    if (fd < 0 && errno == ENXIO && !waitForReader) {
        failToWrite(target, wording::translate("sheet", "読み出すプログラムがありません"));
    }
    if (fd < 0) {
        failToWrite(target, errno);
    }
    // Only the opening waits or not; the bytes are written as to any pipe.
    if (!waitForReader) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    // What was looked at may have been replaced before it was opened: a regular file opened here
    // would be written over in place, which the writer of files never does.
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !(S_ISFIFO(opened.st_mode) || S_ISCHR(opened.st_mode))) {
        ::close(fd);
        failToWrite(target,
                    wording::translate("sheet", "書き込む間にファイルの種類が変わりました"));
    }
    int error = 0;
    {
        const PipeSignalHeld held;
        error = writeAll(fd, bytes);
    }
    if (::close(fd) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    if (error) {
        failToWrite(target, error);
    }
}

}  // namespace sheet
