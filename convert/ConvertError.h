#pragma once

#include <stdexcept>

namespace convert {

// A failure the user can cause (a broken file, a bad zip, data that cannot be written); the
// message names the file and the reason and is shown to the user as it stands.
class ConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace convert
