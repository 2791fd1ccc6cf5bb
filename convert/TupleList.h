#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace convert {

// A tuple that is not "kind,value"; the reader adds the file's name to the message.
class TupleListError : public std::runtime_error {
  public:
    TupleListError(std::size_t tupleNumber, const std::string& tuple);
};

// Appends one cell per tuple of a gml:tupleList text (tuples "kind,value" separated by blanks or
// line ends): the value in metres, or NaN for -9999. Whether a cell has data is decided by the
// value alone: the kind (地表面, 海水面, データなし, ...) says what the surface is, and the
// agency's files mark missing cells by the value whatever the kind.
void readTupleList(std::string_view text, std::vector<float>& metres);

}  // namespace convert
