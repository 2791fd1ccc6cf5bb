#pragma once

#include <filesystem>
#include <optional>

#include "geo/Datum.h"

namespace geo {

// A sheet's header has no place for its datum. Sheets whose datum is known otherwise (the
// converter's, from the download's srsName) carry it in a small text file beside them, NAME.datum
// ("JGD2011" and a line end), which every writer of world files and rasters honours.
std::filesystem::path datumSidecarOf(const std::filesystem::path& sheet);

void writeDatumSidecar(const std::filesystem::path& sheet, Datum datum);

// The datum beside the sheet, or nothing when there is no such file. Throws std::runtime_error
// naming the file when it is there but is no regular file (a FIFO, a socket, a link to nothing),
// cannot be read, or holds anything but one datum's name and the end of its line.
std::optional<Datum> readDatumSidecar(const std::filesystem::path& sheet);

// The datum to use: the one asked for, else the sidecar's, else the old sheets' datum.
Datum datumOfSheet(const std::filesystem::path& sheet, std::optional<Datum> asked);

}  // namespace geo
