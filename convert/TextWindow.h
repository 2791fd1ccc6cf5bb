#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "convert/DocumentStream.h"

namespace convert {

// A document's text as a reader goes through it: from the reader's place to as far as has been
// read. Over a stream, what lies behind the reader is let go as more is read, so a document of
// megabytes is held a window of some hundred kilobytes at a time; over text in memory the window
// is all of it at once.
class TextWindow {
  public:
    explicit TextWindow(std::string_view text) : text_(text), ended_(true) {}
    explicit TextWindow(DocumentStream& stream) : stream_(&stream) {}
    TextWindow(const TextWindow&) = delete;
    TextWindow& operator=(const TextWindow&) = delete;

    // From the reader's place to the end of what has been read; valid until more() or hold().
    std::string_view rest() const { return text_; }
    // Reads on at the end; false, with nothing read, once the document has ended.
    bool more();
    // Reads on until the rest holds `count` bytes or the document has ended.
    void hold(std::size_t count) {
        while (text_.size() < count && more()) {
        }
    }
    // The reader moves on by `count` bytes of the rest.
    void advance(std::size_t count) { text_.remove_prefix(count); }

  private:
    DocumentStream* stream_ = nullptr;
    std::string buffer_;
    std::string_view text_;  // in buffer_, or the text given
    bool ended_ = false;
};

}  // namespace convert
