#include "memtool/StandardOutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "memtool/Cli.h"

namespace memtool {

namespace {

constexpr std::size_t kHeldBytes = 64 * 1024;
constexpr int kStandardOutput = 1;

}  // namespace

StandardOutput::Buffer::Buffer() {
    held_.reserve(kHeldBytes);
}

bool StandardOutput::Buffer::send(const char* bytes, std::size_t count) {
    while (count > 0 && error_ == 0) {
        ssize_t written = ::write(kStandardOutput, bytes, count);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            error_ = written < 0 ? errno : EIO;
            break;
        }
        wroteAny_ = true;
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return error_ == 0;
}

bool StandardOutput::Buffer::drain() {
    const bool sent = send(held_.data(), held_.size());
    held_.clear();
    return sent;
}

StandardOutput::Buffer::int_type StandardOutput::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    }
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize StandardOutput::Buffer::xsputn(const char* bytes, std::streamsize count) {
    if (error_ != 0) {
        return 0;
    }
    const auto size = static_cast<std::size_t>(count);
    if (held_.size() + size > kHeldBytes) {
        if (!drain()) {
            return 0;
        }
        // A picture of half a megabyte goes out as it stands, after what was held before it.
        if (size >= kHeldBytes) {
            return send(bytes, size) ? count : 0;
        }
    }
    held_.append(bytes, size);
    return count;
}

int StandardOutput::Buffer::sync() {
    return drain() ? 0 : -1;
}

int StandardOutput::finish(int status, std::ostream& err) {
    stream_.flush();
    int error = buffer_.error();
    // The close is where a file system that writes late (NFS) reports what failed; with nothing
    // written there is nothing to report, and a standard output the shell closed stays unasked.
    if (error == 0 && buffer_.wroteAny() && ::close(kStandardOutput) != 0 && errno != EINTR) {
        error = errno;
    }
    if (error == 0) {
        return status;
    }
    err << "memtool: standard output: " << std::strerror(error) << "\n";
    return status == kSuccess ? kBadInput : status;
}

}  // namespace memtool
