#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "convert/DemTile.h"
#include "convert/DocumentStream.h"

namespace convert {

// Reads one FG-GML DEM file (基盤地図情報 数値標高モデル, DEM10A/10B or DEM5A/5B/5C) from its
// bytes:
// - the grid is gml:GridEnvelope's high − low + 1 each way, its tuples in the order +x-y (the
//   first at the north-west corner, west to east, then the next row to the south);
// - cells before gml:startPoint, and cells after a tuple list that ends early, are without data;
//   more tuples than the grid holds from the start point is an error;
// - the corners come from the mesh code: the file's own decimals are rounded;
// - the datum from srsName (JGD2000, JGD2011 or JGD2024).
// The text is read as it comes and refused at the first thing that shows it is no DEM file: a
// tuple beyond the grid, a grid larger than any DEM product, an element inside one that holds
// text, entity references that would expand too far in all. Throws ConvertError naming `source`
// and the reason.
DemTile readDemTile(std::string_view bytes, const std::string& source);
// The same from a stream: a document in UTF-8 is read as it comes, a window of it at a time, and
// never held whole; one in Shift_JIS, which only old files are, is read whole first.
DemTile readDemTile(DocumentStream& stream, const std::string& source);

// What reading a document as it comes holds at most besides its tile: its window, and what the
// XML reader holds of its structure, a tag or a comment of up to a megabyte, in UTF-16.
inline constexpr std::size_t kStreamedDocumentBytes = 4 << 20;

// The most cells a grid may have: twice DEM10's 1125 × 750 each way (see readDemTile).
inline constexpr std::size_t kMostGridCells = 2250 * 1500;

// What a DEM file covers, as its beginning says: the mesh and the grid size.
struct DemHead {
    Mesh mesh;
    int columns = 0;
    int rows = 0;
    // In UTF-8, and so read as it comes rather than whole (see readDemTile).
    bool readAsItComes = true;
};

// The head of the file whose first bytes are given, read up to its tuple list; nothing when those
// bytes do not get that far or are not a DEM file's beginning.
std::optional<DemHead> readDemHead(std::string_view firstBytes);

}  // namespace convert
