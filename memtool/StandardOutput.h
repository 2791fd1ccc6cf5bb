#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace memtool {

// memtool's standard output. A full disk, /dev/full or a pipe whose reader has gone fails a write
// where the command cannot see it, often only when the last bytes are flushed at the exit: the
// bytes go through here to descriptor 1, the first failure is kept (and nothing more is tried
// after it), and the run ends with it as a failure of its own.
class StandardOutput {
  public:
    StandardOutput() : stream_(&buffer_) {}
    StandardOutput(const StandardOutput&) = delete;
    StandardOutput& operator=(const StandardOutput&) = delete;

    std::ostream& stream() { return stream_; }

    // Writes what is still held, closes standard output and gives the run's exit status: the
    // command's, or 1 with "memtool: standard output: <reason>" on `err` when a write, the flush
    // or the close failed.
    int finish(int status, std::ostream& err);

  private:
    class Buffer : public std::streambuf {
      public:
        Buffer();
        int error() const { return error_; }
        bool wroteAny() const { return wroteAny_; }

      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* bytes, std::streamsize count) override;
        int sync() override;

      private:
        bool send(const char* bytes, std::size_t count);
        bool drain();

        std::string held_;
        int error_ = 0;
        bool wroteAny_ = false;
    };

    Buffer buffer_;
    std::ostream stream_;
};

}  // namespace memtool
