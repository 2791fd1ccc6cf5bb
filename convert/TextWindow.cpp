#include "convert/TextWindow.h"

#include <algorithm>
#include <cstring>

namespace convert {

namespace {

// Read a piece at a time; the window is some of these, more only while the reader holds a
// longer stretch (a tag, a reference) whole.
constexpr std::size_t kPieceBytes = 1 << 16;

}  // namespace

bool TextWindow::more() {
    if (ended_) {
        return false;
    }
    std::size_t begin =
        buffer_.empty() ? 0 : static_cast<std::size_t>(text_.data() - buffer_.data());
    std::size_t end = begin + text_.size();
    if (buffer_.size() - end < kPieceBytes) {
        // What the reader has passed goes: the rest moves to the front, and the room grows only
        // when the rest fills it.
        if (!text_.empty()) {
            std::memmove(buffer_.data(), text_.data(), text_.size());
        }
        begin = 0;
        end = text_.size();
        if (buffer_.size() - end < kPieceBytes) {
            buffer_.resize(std::max(2 * buffer_.size(), end + kPieceBytes));
        }
    }
    const std::size_t got = stream_->read(buffer_.data() + end, buffer_.size() - end);
    text_ = std::string_view(buffer_.data() + begin, end - begin + got);
    ended_ = got == 0;
    return !ended_;
}

}  // namespace convert
