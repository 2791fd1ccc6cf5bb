#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "convert/Mesh.h"
#include "enlargement/Enlargement.h"

namespace convert {

// A conversion of the agency's DEM downloads into sheets.
struct ConversionRequest {
    std::vector<std::filesystem::path> inputs;  // XML files, zips of them, folders of either
    std::filesystem::path outDir;               // the 50 m sheets go to sheetPath(outDir, ...)
    // UTF-8; empty for each sheet's code. A name checkPlaceName refuses fails every sheet.
    std::string name;
    // The 10 m sheets of this enlarger window, one a sheet; nothing for the 50 m sheets.
    std::optional<enlargement::WindowCorner> window;
    unsigned jobs = 0;  // files read and sheets made at once; 0 for one a core
    // Each sheet's file is kept in its outcome's `bytes` and nothing is written, the datum's file
    // neither; for the windows, which open a download without a folder of sheets (see
    // SheetInMemory.h).
    bool keepInMemory = false;
};

// One sheet of a conversion, made and written or not.
struct SheetOutcome {
    Mesh sheet;
    std::filesystem::path written;  // the sheet file, with the datum's file beside it when known
    std::string datum;              // as the download names it
    int cellsWithoutData = 0;       // of the 200 × 200, written "-9999"
    std::vector<std::string> missingParts;  // third-level meshes no file covers
    std::optional<std::string> failure;     // why the sheet was not written; then nothing above is
    std::string bytes;  // the sheet's file, when the request keeps the sheets in memory
};

// What a conversion tells as it goes, on the thread that runs it.
class ConversionReport {
  public:
    virtual ~ConversionReport() = default;
    // The file each sheet of the inputs is written to, in code order, known before the first is
    // written; what this throws ends the conversion with nothing written.
    virtual void sheetsPlanned(const std::vector<std::filesystem::path>& targets) = 0;
    // Each sheet once it is written or has failed, in the order they became ready.
    virtual void sheetDone(const SheetOutcome& outcome) = 0;
};

// The file a sheet of the request is written to: the 50 m sheet in its folder of the layout, a
// 10 m sheet named as the enlarger names its windows, beside where the 50 m sheet would go.
std::filesystem::path targetOf(const ConversionRequest& request, const Mesh& sheet);

// Makes and writes every sheet the inputs cover, several at once, each as soon as no later
// document can change it, holding only the tiles of the sheets still to be made. A sheet that
// fails is told and leaves the others to be made. Throws ConvertError when the inputs cannot be
// read on (a broken document or zip, an input that changed during the conversion) or hold no
// elevation model; the sheets told before stay written.
void convertDownloads(const ConversionRequest& request, ConversionReport& report);

}  // namespace convert
