#include "ConvertCommand.h"

#include "AtomicFile.h"
#include "CliSupport.h"
#include "ConvertError.h"
#include "DatumSidecar.h"
#include "DemInputs.h"
#include "DemReader.h"
#include "OutputGuard.h"
#include "Progress.h"
#include "SheetConversion.h"
#include "SheetFile.h"

namespace memtool {

int convertSheets(const ConvertRequest& request, std::ostream& out, std::ostream& err) {
    const std::vector<std::string>& inputs = request.inputs;
    const std::filesystem::path outDir = request.outDir;
    const std::string& name = request.name;
    const std::string& at = request.at;
    std::optional<convert::EnlargerWindow> window;
    if (!at.empty()) {
        auto [x, y] = parsePoint(at, "--at");
        window = convert::enlargerWindowAt(x, y);
    }
    try {
        convert::checkPlaceName(name);
    } catch (const convert::ConvertError& wrong) {
        throw UsageError(wrong.what());
    }
    convert::TileSet tiles;
    const std::vector<std::filesystem::path> paths(inputs.begin(), inputs.end());
    try {
        convert::forEachDemDocument(paths, [&tiles](convert::DemDocument document) {
            tiles.add(convert::readDemTile(document.bytes, document.source));
        });
    } catch (const convert::ConvertError& failure) {
        err << "memtool: " << failure.what() << "\n";
        return kBadInput;
    }
    std::vector<convert::Mesh> sheets = tiles.sheets();
    if (sheets.empty()) {
        err << "memtool: no elevation model (FG-GML DEM XML) found in the inputs\n";
        return kBadInput;
    }
    auto targetOf = [&](const convert::Mesh& sheet) {
        std::filesystem::path target = convert::sheetPath(outDir, sheet);
        if (window) {
            // Named as the enlarger names its windows, beside where the 50 m sheet would go.
            target.replace_filename(sheet.code() + "_" + std::to_string(window->column) + "_" +
                                    std::to_string(window->row) + ".mem");
        }
        return target;
    };
    // Every file to write is known before the first is written: none may replace an input.
    for (const convert::Mesh& sheet : sheets) {
        refuseOutputOverInput(targetOf(sheet), paths);
    }
    int status = kSuccess;
    Progress progress(sheets.size());
    for (const convert::Mesh& sheet : sheets) {
        try {
            convert::ConvertedSheet made = window
                                               ? convert::tenMetreSheet(tiles, sheet, *window, name)
                                               : convert::fiftyMetreSheet(tiles, sheet, name);
            std::filesystem::path written;
            if (window) {
                std::filesystem::path target = targetOf(sheet);
                std::filesystem::create_directories(target.parent_path());
                sheet::writeFileAtomically(target, made.bytes);
                written = target;
            } else {
                written = convert::writeSheetFile(outDir, sheet, made.bytes);
            }
            // The header has no place for the datum the download names; the world files and
            // rasters made of the sheet read it from beside it.
            if (std::optional<geo::Datum> datum = geo::datumNamed(made.sources.datum)) {
                geo::writeDatumSidecar(written, *datum);
            }
            out << written.string() << "  datum " << made.sources.datum << ", "
                << made.cellsWithoutData << " of 40000 cells without data\n";
            if (!made.sources.missingParts.empty()) {
                err << "memtool: " << sheet.code() << ": no file covers "
                    << made.sources.missingParts.size() << " part(s):";
                for (const std::string& part : made.sources.missingParts) {
                    err << " " << part;
                }
                err << "; their cells are written as -9999\n";
            }
        } catch (const std::exception& failure) {
            err << "memtool: " << failure.what() << "\n";
            status = kBadInput;
        }
        progress.advance();
    }
    return status;
}

}  // namespace memtool
