/*
 * Parses the export command line, opens the sheet, works out where it lies and writes its
 * elevations as a GeoTIFF. Option texts are parsed first, then the output name and coordinate
 * system are checked, and only then is the sheet read. Wrong requests travel as UsageError and end
 * in kUsage, while failures in reading, placing or writing end in kBadInput, with a line on err.
 */
#include "memtool/ExportCommand.h"
#include "memtool/SheetPlacement.h"

#include <CLI/CLI.hpp>

#include "geo/DatumSidecar.h"
#include "geo/ElevationRaster.h"
#include "geo/MapPlacement.h"
#include "memtool/CliSupport.h"
#include "memtool/ExitCode.h"
#include "memtool/FailureLine.h"
#include "memtool/GeoArguments.h"
#include "memtool/OutputGuard.h"
#include "memtool/SheetOpening.h"

namespace memtool {

namespace {

int exportSheet(const std::filesystem::path& sheet, const std::filesystem::path& raster,
                bool enlarged, std::optional<geo::WindowCorner> corner,
                std::optional<geo::Datum> datum, std::optional<int> crs, std::ostream& err) {
    // The comparison is exact, so out.TIF is refused.
    std::string extension = raster.extension().string();
    if (extension != ".tif" && extension != ".tiff") {
        throw UsageError(raster.string() + ": the raster's name must end in .tif or .tiff");
    }
    if (crs && !geo::isHorizontalCrs(*crs)) {
        throw UsageError("--crs EPSG:" + std::to_string(*crs) +
                         ": GDAL knows no geographic or projected coordinate system of that code");
    }
    // This stands before the try block, as the checks above do, so that a UsageError reaches
    // exportCommand instead of being reported as bad input; it also runs before anything is
    // written.
    refuseOutputOverInput(raster, sheetFiles({sheet}));
    try {
        std::unique_ptr<sheet::ViewerSheet> read = openSheet(sheet, enlarged, err);
        std::optional<geo::MapPlacement> placement =
            sheetPlacement(*read, sheet, enlarged, corner, datum);
        // Without a placement the raster would have no coordinates, so nothing is written.
        if (!placement) {
            err << "memtool: " << sheet.string()
                << ": where this enlarged sheet lies is not known: name it <code>_<x>_<y>.mem "
                   "or give its nobex window with --at X,Y\n";
            return kBadInput;
        }
        geo::writeElevationGeoTiff(raster, read->elevation, placement->extent, placement->datum,
                                   crs);
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    return kSuccess;
}

}  // namespace

int exportCommand(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"memtool"};
    // A line without a subcommand is a parse error, so the usage code comes back.
    app.require_subcommand(1);
    std::string sheet, raster, at, datum, crs;
    bool enlarged = false;
    CLI::App* command = app.add_subcommand(
        "export", "Write a sheet's elevations, as the viewers hold them, as a GeoTIFF");
    command->add_option("SHEET", sheet, "the sheet")->required();
    command->add_option("OUT", raster, "the GeoTIFF to write (.tif)")->required();
    command->add_flag("--enlarged", enlarged, "a 10 m enlarged sheet (tolmar2's parameters)");
    command->add_option("--at", at,
                        "X,Y: the nobex release point of an enlarged sheet (default: from its "
                        "name <code>_<x>_<y>.mem)");
    command->add_option("--datum", datum,
                        "the sheet's datum (default: its .datum file, else Tokyo): Tokyo, "
                        "JGD2000, JGD2011 or JGD2024");
    command->add_option("--crs", crs,
                        "EPSG:N: warp the raster onto that coordinate system (any EPSG code GDAL "
                        "knows, such as EPSG:6668 for JGD2011), each cell taking the value of the "
                        "sheet's cell it falls in; default: the sheet's own datum, unwarped");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Help arrives as an exception from the parser but counts as success; it is the command's
        // own help once export has been parsed, else the general one.
        out << (command->parsed() ? command->help() : app.help());
        return kSuccess;
    } catch (const CLI::ParseError& wrong) {
        err << failureLine(wrong.what()) << "Run 'memtool export --help' for usage.\n";
        return kUsage;
    }
    try {
        // The three option parsers turn an empty text into no value, and run inside this try
        // because they too throw UsageError.
        return exportSheet(sheet, raster, enlarged, parseWindowCorner(at), parseDatum(datum),
                           parseEpsgCode(crs), err);
    } catch (const UsageError& wrong) {
        err << failureLine(wrong.what());
        return kUsage;
    }
}

}  // namespace memtool
