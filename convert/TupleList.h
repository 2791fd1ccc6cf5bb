#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace convert {

// A tuple that is not "kind,value", or one more than the grid holds; the reader adds the file's
// name to the message.
class TupleListError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The list goes on beyond the cells it may fill; the reader words the message, which needs the
// grid.
class TupleListTooLong : public TupleListError {
  public:
    TupleListTooLong() : TupleListError("gml:tupleList too long") {}
};

// Appends one cell per tuple of a gml:tupleList text (tuples "kind,value" separated by blanks or
// line ends): the value in metres, or NaN for -9999. Whether a cell has data is decided by the
// value alone: the kind (地表面, 海水面, データなし, ...) says what the surface is, and the
// agency's files mark missing cells by the value whatever the kind. A value beyond what single
// precision holds is refused like a malformed one. Stops at the first tuple that would make
// `metres` longer than `capacity`, so a list far longer than its grid costs nothing.
void readTupleList(std::string_view text, std::vector<float>& metres, std::size_t capacity);

}  // namespace convert
