/*
 * Redraws one line of stderr in place and erases it at the end; totals of 0 or 1 draw nothing, so
 * the division in show() has a nonzero divisor.
 */
#include "memtool/Progress.h"

#include <unistd.h>

namespace memtool {

Progress::Progress(std::size_t total) : total_(total), shown_(total > 1 && isatty(2) == 1) {}

Progress::~Progress() {
    if (shown_) {
        std::fputs("\r\033[K", stderr);
    }
}

void Progress::show(std::size_t done) {
    done_ = done;
    if (!shown_) {
        return;
    }
    constexpr std::size_t kWidth = 30;
    // Whole-number division rounds down: 1 of 4 fills 30 / 4 = 7 places.
    std::size_t filled = done_ * kWidth / total_;
    std::string bar(filled, '#');
    bar.append(kWidth - filled, '.');
    std::fprintf(stderr, "\r[%s] %zu/%zu", bar.c_str(), done_, total_);
    std::fflush(stderr);
}

}  // namespace memtool
