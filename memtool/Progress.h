#pragma once

#include <cstdio>
#include <string>

namespace memtool {

// A progress bar on stderr for work over many sheets, drawn only when stderr is a terminal, so
// scripts and logs see nothing extra.
class Progress {
  public:
    explicit Progress(std::size_t total);
    ~Progress();
    void advance() { show(done_ + 1); }
    void show(std::size_t done);

  private:
    std::size_t total_;
    std::size_t done_ = 0;
    bool shown_;
};

}  // namespace memtool
