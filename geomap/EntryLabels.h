#pragma once

#include <cstddef>
#include <string>

namespace geomap {

// How messages name the entries of a map file: "units[2] (Lower)", "contacts[1] (base of
// Middle)", "faults[0] (F1)".
std::string unitLabel(std::size_t k, const std::string& name);
std::string contactLabel(std::size_t k, const std::string& baseOf);
std::string faultLabel(std::size_t k, const std::string& name);

}  // namespace geomap
