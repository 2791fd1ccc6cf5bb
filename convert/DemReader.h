#pragma once

#include <string>
#include <string_view>

#include "DemTile.h"

namespace convert {

// Reads one FG-GML DEM file (基盤地図情報 数値標高モデル, DEM10A/10B or DEM5A/5B/5C) from its
// bytes:
// - the grid is gml:GridEnvelope's high − low + 1 each way, its tuples in the order +x-y (the
//   first at the north-west corner, west to east, then the next row to the south);
// - cells before gml:startPoint, and cells after a tuple list that ends early, are without data;
//   more tuples than the grid holds from the start point is an error;
// - the corners come from the mesh code: the file's own decimals are rounded;
// - the datum from srsName (JGD2000, JGD2011 or JGD2024).
// Throws ConvertError naming `source` and the reason.
DemTile readDemTile(std::string_view bytes, const std::string& source);

}  // namespace convert
