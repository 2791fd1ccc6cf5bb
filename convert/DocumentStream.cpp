/*
 * Serves bytes held in memory as a stream and gathers the rest of a stream into one string, both
 * taking a read of zero bytes as the end.
 */
#include "convert/DocumentStream.h"

#include <algorithm>
#include <cstring>

#include "convert/ConvertError.h"

namespace convert {

namespace {

class MemoryStream : public DocumentStream {
  public:
    // Shares ownership of the bytes, so they live as long as the stream does.
    explicit MemoryStream(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}

    std::size_t read(char* into, std::size_t room) override {
        // at_ never passes the size, so the subtraction cannot wrap; at the end it gives 0.
        const std::size_t count = std::min(room, bytes_->size() - at_);
        std::memcpy(into, bytes_->data() + at_, count);
        at_ += count;
        return count;
    }

  private:
    std::shared_ptr<const std::string> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

std::unique_ptr<DocumentStream> streamOf(std::shared_ptr<const std::string> bytes) {
    return std::make_unique<MemoryStream>(std::move(bytes));
}

std::string readRest(DocumentStream& stream, std::size_t largest, const std::string& source) {
    constexpr std::size_t kPieceBytes = 1 << 16;
    std::string bytes;
    while (true) {
        const std::size_t filled = bytes.size();
        bytes.resize(filled + kPieceBytes);
        const std::size_t got = stream.read(bytes.data() + filled, kPieceBytes);
        // Cuts off the unfilled part of the piece; a short read just leads to another.
        bytes.resize(filled + got);
        if (got == 0) {
            return bytes;
        }
        // Exactly `largest` bytes still pass, and the excess held before the throw is at most one
        // piece.
        if (bytes.size() > largest) {
            throw ConvertError(source + "\nMore than " + std::to_string(largest >> 20) +
                               " MB in one document");
        }
    }
}

}  // namespace convert
