#pragma once

#include <string>

#include "convert/Mesh.h"

namespace convert {

// A full-size DEM10B file (1125 × 750 tuples, UTF-8) for one second-level mesh, laid out as the
// agency's: hills and valleys, a sea in the south-east written as 海水面 without data, a lake
// (内水面) and a strip the survey left without data (データなし). The same mesh gives the same
// bytes on every run.
std::string syntheticDem10b(const Mesh& sheet);

// A DEM5A file (225 × 150 tuples) for one third-level mesh, of the same relief as the DEM10B file
// of its sheet: the hundred of a sheet make a mosaic of it.
std::string syntheticDem5a(const Mesh& part);

}  // namespace convert
