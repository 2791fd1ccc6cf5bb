#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "geo/Datum.h"
#include "sheet/SheetRecords.h"
#include "ui/WindowServices.h"

namespace downloads {

// Whether a window opens the file as one of the agency's DEM downloads (基盤地図情報
// 数値標高モデル) rather than as a sheet: a name ending in .zip or .xml, in any case.
bool isDownload(const std::filesystem::path& file);

// A 50 m sheet a window made of a download, held in memory: the user has not asked for a file.
struct DownloadedSheet {
    std::filesystem::path download;  // the file the user opened
    std::string code;                // of the sheet, which its place name is too
    std::string bytes;               // the sheet file, as memtool convert writes it
    geo::Datum datum;                // as the download names it
};

// Converts the download in memory (convert::convertSheetInMemory), asking through the window
// which sheet to make when it covers several: nothing when the user cancels that choice. Throws
// std::runtime_error naming the download and, in the converter's words, what cannot be read.
std::optional<DownloadedSheet> convertDownload(const std::filesystem::path& download,
                                               ui::WindowServices& services);

// The sheet's records, read as from its file.
sheet::SheetRecords recordsOf(const DownloadedSheet& sheet);

// The name messages give the sheet: the download and the sheet's code.
std::string nameOf(const DownloadedSheet& sheet);

// Offers to save the sheet, and its datum's file beside it (NAME.datum), which the world files of
// its pictures honour: a question, then the save dialog, proposing <code>.mem beside the
// download. The file saved, or nothing when the user declines or the writing fails, which is
// shown with its reason.
std::optional<std::filesystem::path> offerToSave(const DownloadedSheet& sheet,
                                                 ui::WindowServices& services);

}  // namespace downloads
