#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace convert {

// A document's bytes a piece at a time, as they are read from a file or inflated from a zip:
// the reader of a document of megabytes holds a window of it, never the whole. A stream is read
// on one thread at a time.
class DocumentStream {
  public:
    virtual ~DocumentStream() = default;
    // Up to `room` bytes, at least one unless the document has ended. Throws the ConvertError
    // that reading the document whole would throw, once the bytes show it: a file or an entry
    // larger than a document may be, an entry that ends before its size in the zip's directory.
    virtual std::size_t read(char* into, std::size_t room) = 0;
};

// Bytes already in memory, as a stream.
std::unique_ptr<DocumentStream> streamOf(std::shared_ptr<const std::string> bytes);

// Everything the stream has left, up to `largest` bytes: beyond, throws a ConvertError naming
// `source`. For the few documents read whole (see readDemTile).
std::string readRest(DocumentStream& stream, std::size_t largest, const std::string& source);

}  // namespace convert
