/*
 * Turns a sheet into card outlines for a layered model, a solid for a 3D printer, or both.
 * modelCommand checks the options that need no sheet, reads the map file and then the sheet,
 * settles cell size and scale, and has materialFor work out interval and board. Geology from a
 * plane or a map file hangs on the cut options by pointer, so it must live until the cards are
 * written. The solids' paths are worked out before the cards but written after them, once
 * writeCards has compared both sets of files. Bad options leave as UsageError; failures caught
 * while reading or writing become an error line and kBadInput.
 */
#include "memtool/ModelCommand.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "cutfiles/CutFiles.h"
#include "cutfiles/MapGeology.h"
#include "cutfiles/PdfFile.h"
#include "cutfiles/PlaneGeology.h"
#include "cutfiles/StlFiles.h"
#include "memtool/CliSupport.h"
#include "memtool/DrawingCommandList.h"
#include "memtool/ExitCode.h"
#include "memtool/FailureLine.h"
#include "memtool/GeoArguments.h"
#include "memtool/MapFileSheet.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutputGuard.h"
#include "memtool/SheetFrame.h"
#include "memtool/SheetOpening.h"
#include "sheet/AtomicFile.h"
#include "sheet/CellSpacing.h"

namespace memtool {

namespace {

// %g keeps six significant digits and drops trailing zeros, so 2.50 is shown as 2.5. The text goes
// only into messages; the calculations keep the full value.
std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The interval and the board from what was given: the interval alone makes the board as thick
// as the interval at the scale (times the exaggeration); the board alone makes the interval.
cutfiles::Material materialFor(const ModelOptions& options, int scale, std::ostream& out) {
    // Only the fields that depend on scale, interval and board are settled here, besides the
    // minimum area; modelCommand fills in the minimum width, the kerf and the smoothing
    // afterwards.
    cutfiles::Material material;
    material.scale = scale;
    material.minAreaMm2 = options.minAreaMm2;
    // Metres of ground that one millimetre of the model stands for: 25 at 1:25000.
    const double metresPerMm = scale / 1000.0;
    if (options.interval && options.boardMm) {
        if (options.exaggeration) {
            throw UsageError("give two of --interval, --board and --exaggeration, not all three");
        }
        material.intervalMetres = *options.interval;
        material.boardMm = *options.boardMm;
        // With both given the exaggeration follows from them: at 1:25000 a 2 mm board stands for
        // 50 m, so an interval of 10 m gives an exaggeration of 5.
        out << "exaggeration " << decimal(*options.boardMm * metresPerMm / *options.interval)
            << " (board x scale / interval)\n";
    } else if (options.interval) {
        material.intervalMetres = *options.interval;
        // An interval of 10 m at 1:25000 makes a board of 0.4 mm, or 0.8 mm with an exaggeration
        // of 2.
        material.boardMm = *options.interval / metresPerMm * options.exaggeration.value_or(1.0);
    } else if (options.boardMm) {
        // A 2 mm board at 1:25000 makes an interval of 50 m, or 25 m with an exaggeration of 2.
        const double exact = *options.boardMm * metresPerMm / options.exaggeration.value_or(1.0);
        // The drawing's layers are whole metres.
        const long whole = std::lround(exact);
        // The range is tested after rounding, and the message shows the unrounded value: 0.01 mm
        // at 1:25000 is 0.25 m, which rounds to 0 and is refused. The test also keeps the cast to
        // int below within range.
        if (whole < 1 || whole > 32767) {
            throw UsageError("the board, scale and exaggeration give an interval of " +
                             decimal(exact) + " m; it must be from 1 to 32767 m");
        }
        material.intervalMetres = static_cast<int>(whole);
        // The board stays as given, so the rounding falls on the exaggeration: 0.1 mm at 1:25000
        // is 2.5 m, lround takes it to 3 m, and the layers then stand at about 0.83 of true
        // height.
        material.boardMm = *options.boardMm;
        out << "interval " << decimal(exact) << " m from board x scale / exaggeration";
        // An exact comparison is enough here, since it only decides whether the rounding changed
        // the number and has to be reported.
        if (static_cast<double>(whole) != exact) {
            out << ", rounded to " << whole << " m";
        }
        out << "\n";
    } else {
        throw UsageError("give the layer interval with --interval, or the board with --board");
    }
    return material;
}

// "WxH" in millimetres, each side within the bed's range.
cutfiles::Bed parseBed(const std::string& text) {
    // The split is at the first x, so a second one, as in "300x200x5", stays in the height's text
    // and is refused there as not a number.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) {
        throw UsageError("--bed wants WxH in mm, such as 300x200, not '" + text + "'");
    }
    // Each side is read on its own, so a refusal quotes just the side that failed: "10x200" is
    // refused with '10', below the lowest side of 20.
    return {strictNumber(text.substr(0, x), kBedSide), strictNumber(text.substr(x + 1), kBedSide)};
}

// The match is exact, capitals included, and the option has no check at parse time, so a wrong
// language is refused here, before the sheet is opened.
cutfiles::FileLanguage languageOf(const std::string& text) {
    if (text == "ja") {
        return cutfiles::FileLanguage::japanese;
    }
    if (text == "en") {
        return cutfiles::FileLanguage::reader;  // memtool speaks English
    }
    throw UsageError("--lang wants ja or en, not '" + text + "'");
}

}  // namespace

// CLI11 keeps references to the fields of `o` and fills them while it parses, so the options must
// outlive the parse. The transforms run in that same parse, and a number out of range ends it
// before modelCommand starts.
CLI::App* addModelCommand(CLI::App& app, ModelOptions& o) {
    CLI::App* model = app.add_subcommand(kModelCommandName.name, kModelCommandName.description);
    model->add_option("SHEET", o.sheet, "the sheet")->required();
    model->add_option("OUT_DIR", o.outFolder, "folder for the cut files");
    model->add_option("--interval", o.interval, "layer interval in whole metres")
        ->transform(strictly(kLayerInterval));
    model
        ->add_option("--board", o.boardMm,
                     "board thickness in mm: interval = board x scale / exaggeration")
        ->transform(strictly(kBoard));
    // Kept as text because an empty one means that the scale is to be worked out from the sheet;
    // modelCommand reads the number with strictNumber.
    model->add_option("--scale", o.scale, "1:N (default: the sheet fits on an A4 page)")
        ->transform(strictly(kScale));
    model->add_option("--exaggeration", o.exaggeration, "vertical exaggeration (default 1)")
        ->transform(strictly(kModelExaggeration));
    model->add_flag("--enlarged", o.enlarged, "a 10 m enlarged sheet");
    model
        ->add_option("--min-area", o.minAreaMm2,
                     "islands and holes smaller than this many mm2 are not cut (default 4)")
        ->transform(strictly(kMinimumArea));
    model
        ->add_option("--min-width", o.minWidthMm,
                     "pieces narrower than this many mm are not cut (default 0: all are)")
        ->transform(strictly(kMinimumWidth));
    model
        ->add_option("--kerf", o.kerfMm,
                     "the cutter's kerf in mm: each cut runs half of it outside the piece "
                     "(default 0)")
        ->transform(strictly(kKerf));
    model->add_flag("--dxf", o.dxf, "also write each cut file as DXF, for cutters without SVG");
    // Taken as plain text with no check during the parse; parseBed reads it in modelCommand.
    model->add_option("--bed", o.bed,
                      "WxH in mm: pack the pieces onto boards of this size, a cut file a board; "
                      "with --stl, split the solid into tiles that fit a printer's bed");
    model->add_option("--stl", o.stl, "write the stepped model as binary STL");
    model->add_option("--base", o.baseMm, "base under the solid in mm (default 2, 0 for none)")
        ->transform(strictly(kBase));
    model->add_flag("--smooth", o.smooth,
                    "cut along the ground's contour rather than the cells' edges; the solid's "
                    "smooth surface through the cells instead of steps");
    model->add_option("--lang", o.language,
                      "ja or en: the language of the overview's and the PDF's words (default en)");
    model->add_option("--datum", o.datum,
                      "the sheet's datum (default: its .datum file, else Tokyo)");
    addPlaneOptions(*model, o.plane);
    model->add_option("--map", o.mapFile,
                      "MAPFILE: a geological map file of the sheet (see docs/geomap.md): its "
                      "contacts and faults on the cards' tops, the overview and the PDF "
                      "coloured by its units");
    model->add_flag("--nominal-cells", o.nominalCells,
                    "square 50 m (or 10 m) cells as the window draws them, not the ground's");
    return model;
}

namespace {

// The solid's files: the one named, or one a tile when the solid is split for a bed,
// `<name>_01.stl` upwards row by row.
struct SolidFiles {
    // The two lists run in step: paths[k] is the file that parts[k] is written to. Both are empty
    // when no solid is wanted.
    std::vector<std::filesystem::path> paths;
    std::vector<cutfiles::SolidPart> parts;
};

// Only names the files and divides the sheet, so that the names can be checked against the inputs
// and the cut files before anything is built or written.
SolidFiles solidFiles(const ModelOptions& o, const cutfiles::SheetModel& sheet,
                      const cutfiles::Material& material, const std::optional<cutfiles::Bed>& bed) {
    if (o.stl.empty()) {
        return {};
    }
    if (!bed) {
        // Without a bed the file keeps the very name given, and a default SolidPart stands for the
        // whole sheet.
        return {{o.stl}, {cutfiles::SolidPart{}}};
    }
    SolidFiles files;
    try {
        files.parts = cutfiles::solidTiles(sheet, material, *bed);
    } catch (const cutfiles::ModelTooLarge& tooLarge) {
        throw UsageError(tooLarge.what());
    }
    const std::filesystem::path stl(o.stl);
    // The numbers have at least two digits and as many as the last one needs, so that names sort
    // in tile order: 12 tiles run from 01 to 12, 120 tiles from 001 to 120.
    const std::size_t width = std::max<std::size_t>(2, std::to_string(files.parts.size()).size());
    for (std::size_t k = 1; k <= files.parts.size(); ++k) {
        std::string number = std::to_string(k);
        number.insert(0, width - number.size(), '0');
        // For "out/hill.stl" the first tile is "out/hill_01.stl". With a bed the number is added
        // even when one tile holds everything.
        files.paths.push_back(stl.parent_path() /
                              (stl.stem().string() + "_" + number + stl.extension().string()));
    }
    return files;
}

void writeSolids(const ModelOptions& o, const cutfiles::SheetModel& sheet,
                 const cutfiles::Material& material, const SolidFiles& files, std::ostream& out) {
    const cutfiles::CellMm cell = cutfiles::cellMm(sheet, material);
    // Each tile is written before the next is built, so only one tile's triangles are held at a
    // time. Tiles already written stay on disk if a later one fails.
    for (std::size_t k = 0; k < files.paths.size(); ++k) {
        const cutfiles::SolidPart& part = files.parts[k];
        std::vector<cutfiles::Triangle> solid;
        try {
            solid = o.smooth ? cutfiles::smoothSolid(sheet, material, o.baseMm, part)
                             : cutfiles::steppedSolid(sheet, material, o.baseMm, part);
        } catch (const std::invalid_argument& impossible) {
            throw UsageError(impossible.what());
        }
        sheet::writeFileAtomically(
            files.paths[k],
            cutfiles::stlBytes(solid,
                               sheet.code + " " + std::string(o.smooth ? "smooth" : "stepped")),
            sheet::Durability::unflushed);
        out << files.paths[k].string() << ": " << solid.size() << " triangles, ";
        if (files.paths.size() > 1) {
            char size[64];
            // A tile's size is its span in cells times the millimetres a cell takes on the model;
            // rows count southwards, so the height is south less north.
            std::snprintf(size, sizeof size, "%.1f x %.1f mm", (part.east - part.west) * cell.x,
                          (part.south - part.north) * cell.y);
            out << size << ", tile " << k + 1 << " of " << files.paths.size() << "\n";
        } else {
            out << cutfiles::sizeText(sheet, material) << "\n";
        }
    }
}

// What the model reads, which no output may replace: the sheet, its datum sidecar, the map file.
std::vector<std::filesystem::path> modelInputs(const ModelOptions& o) {
    std::vector<std::filesystem::path> inputs = sheetFiles({o.sheet});
    if (!o.mapFile.empty()) {
        inputs.push_back(o.mapFile);
    }
    return inputs;
}

// The cut files, with the report on `out`.
void writeCards(const ModelOptions& o, const cutfiles::SheetModel& sheet,
                const cutfiles::Material& material, const cutfiles::CutOptions& cut,
                const std::vector<std::filesystem::path>& solids, std::ostream& out) {
    // The layer and page counts are checked before any outline is traced, so a model that is too
    // large is refused before the long work starts.
    try {
        cutfiles::checkLayerCount(sheet, material);
        cutfiles::checkPageCount(sheet, material);
    } catch (const cutfiles::ModelTooLarge& tooLarge) {
        throw UsageError(tooLarge.what());
    }
    cutfiles::CutModel model;
    try {
        model = cutfiles::makeCutModel(sheet, material, cut);
    } catch (const cutfiles::BedTooSmall& tooLarge) {
        throw UsageError(tooLarge.what());
    } catch (const cutfiles::ModelTooLarge& tooLarge) {  // its outlines, once traced
        // Here the size comes from the traced outlines, and leaving out more small islands and
        // holes reduces them, so the message offers that remedy too.
        throw UsageError(tooLarge.what() + std::string(", or a larger --min-area"));
    }
    // The file names depend on the finished model, so the guard can run only now; it still runs
    // before the first file is written.
    std::vector<std::filesystem::path> outputs =
        cutfiles::cutFilePaths(o.outFolder, sheet, model, cut);
    for (const auto& path : outputs) {
        refuseOutputOverInput(path, modelInputs(o));
    }
    // The solids' paths join the list because --stl could name one of the cut files, and the
    // solid, written later, would replace it.
    if (!solids.empty()) {
        outputs.insert(outputs.end(), solids.begin(), solids.end());
        refuseOutputsOverEachOther(outputs);
    }
    cutfiles::writeCutFiles(o.outFolder, sheet, material, cut, model);
    out << cutfiles::describeCut(sheet, material, model);
}

}  // namespace

int modelCommand(const ModelOptions& o, std::ostream& out, std::ostream& err) {
    if (o.outFolder.empty() && o.stl.empty()) {
        throw UsageError("give OUT_DIR for the cut files, --stl for a solid, or both");
    }
    // Beds without a plane count as a plane here, so that checkPlaneOptions gets to see them
    // instead of their being passed over.
    const bool withPlane = o.plane.given() || !o.plane.beds.empty();
    if (withPlane && !o.mapFile.empty()) {
        throw UsageError("--map takes the place of a plane and its beds");
    }
    const geology::BedSequence beds =
        withPlane ? checkPlaneOptions(o.plane, "model") : geology::BedSequence{};
    const cutfiles::FileLanguage language = languageOf(o.language);
    cutfiles::CutOptions cut;
    cut.dxf = o.dxf;
    cut.language = language;
    if (!o.bed.empty()) {
        cut.bed = parseBed(o.bed);
    }
    std::optional<geo::Datum> datum = parseDatum(o.datum);
    std::unique_ptr<sheet::ViewerSheet> read;
    cutfiles::SheetModel sheet;
    // A map file states its sheet's datum and whether it is enlarged; --datum still decides.
    std::optional<geomap::MapDocument> mapFile;
    // Either source is enough: the flag or the map file. From here on this variable, not the
    // option, says which sheet is read.
    bool enlarged = o.enlarged;
    try {
        // The map file is read before the sheet because it can decide how the sheet is opened.
        if (!o.mapFile.empty()) {
            mapFile = mapFileOf(o.mapFile, o.sheet);
            enlarged = enlarged || mapFile->enlarged;
            if (!datum) {
                datum = mapFile->datum;
            }
        }
        read = openSheet(o.sheet, enlarged, err);
        sheet.code = sheet::sheetCodeOf(read->headerRecord);
        sheet.placeName = read->header.placeName;
        sheet.elevation = read->elevation;
        sheet.minHeightText = read->minHeightText;
        sheet.maxHeightText = read->maxHeightText;
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    const SheetFrame frame = sheetFrame(*read, o.sheet, enlarged, o.nominalCells, datum, err);
    const double nominal = sheet::nominalCellMetres(enlarged);
    // The cells' true size on the ground is used where the frame has it; otherwise they are taken
    // as square with the nominal side.
    if (frame.ground) {
        const geo::CellSize cell = frame.ground->cellSize();
        sheet.cellMetres = {cell.eastWest, cell.northSouth};
    } else {
        sheet.cellMetres = {nominal, nominal};
    }
    // The sheet's cell size is set above because fittingScale is handed the sheet. A scale given
    // still reads "1:25000" or "25000", and the rule takes whole numbers up to 10,000,000, so the
    // cast to int is exact.
    const int scale = o.scale.empty() ? cutfiles::fittingScale(sheet)
                                      : static_cast<int>(strictNumber(o.scale, kScale));
    cutfiles::Material material = materialFor(o, scale, out);
    material.minWidthMm = o.minWidthMm;
    material.kerfMm = o.kerfMm;
    material.smoothOutlines = o.smooth;
    // The plane as outcrop traces it, and the beds on it, drawn on the cards.
    std::optional<Trace> trace;
    std::optional<cutfiles::CardGeology> geology;
    if (withPlane) {
        // o.enlarged equals `enlarged` in this branch, since a plane and a map file are refused
        // together and only a map file can make them differ.
        trace = traceOf(*read, o.plane, o.enlarged, frame, out);
        geology = cutfiles::planeGeology({read->elevation, *trace->heights, trace->cosDip}, beds,
                                         language);
        // The pointer leads into the local `geology`, which is declared outside the branches so
        // that it still exists when writeCards uses it.
        cut.geology = &*geology;
    } else if (mapFile) {
        try {
            geology =
                cutfiles::mapGeology(mapOnSheet(*mapFile, o.mapFile, *read, frame), frame.grid);
        } catch (const std::exception& failure) {
            err << failureLine(failure.what());
            return kBadInput;
        }
        cut.geology = &*geology;
    }
    // Tiles follow the same bed as the cards. The names are checked against the inputs here
    // because writeCards, which checks its own, is not called without an output folder.
    const SolidFiles solids = solidFiles(o, sheet, material, cut.bed);
    for (const std::filesystem::path& path : solids.paths) {
        refuseOutputOverInput(path, modelInputs(o));
    }
    try {
        // The cards go first: a refusal in writeCards then leaves no solid behind.
        if (!o.outFolder.empty()) {
            writeCards(o, sheet, material, cut, solids.paths, out);
        }
        writeSolids(o, sheet, material, solids, out);
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    return kSuccess;
}

}  // namespace memtool
