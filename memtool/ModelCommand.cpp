#include "memtool/ModelCommand.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "cutfiles/CutFiles.h"
#include "cutfiles/PdfFile.h"
#include "cutfiles/StlFiles.h"
#include "memtool/CliSupport.h"
#include "memtool/ExitCode.h"
#include "memtool/FailureLine.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutputGuard.h"
#include "memtool/SheetOpening.h"
#include "sheet/AtomicFile.h"
#include "sheet/CellSpacing.h"

namespace memtool {

namespace {

std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The interval and the board from what was given: the interval alone makes the board as thick
// as the interval at the scale (times the exaggeration); the board alone makes the interval.
cutfiles::Material materialFor(const ModelOptions& options, int scale, std::ostream& out) {
    cutfiles::Material material;
    material.scale = scale;
    material.minAreaMm2 = options.minAreaMm2;
    const double metresPerMm = scale / 1000.0;
    if (options.interval && options.boardMm) {
        if (options.exaggeration) {
            throw UsageError("give two of --interval, --board and --exaggeration, not all three");
        }
        material.intervalMetres = *options.interval;
        material.boardMm = *options.boardMm;
        out << "exaggeration " << decimal(*options.boardMm * metresPerMm / *options.interval)
            << " (board x scale / interval)\n";
    } else if (options.interval) {
        material.intervalMetres = *options.interval;
        material.boardMm = *options.interval / metresPerMm * options.exaggeration.value_or(1.0);
    } else if (options.boardMm) {
        const double exact = *options.boardMm * metresPerMm / options.exaggeration.value_or(1.0);
        // The drawing's layers are whole metres.
        const long whole = std::lround(exact);
        if (whole < 1 || whole > 32767) {
            throw UsageError("the board, scale and exaggeration give an interval of " +
                             decimal(exact) + " m; it must be from 1 to 32767 m");
        }
        material.intervalMetres = static_cast<int>(whole);
        material.boardMm = *options.boardMm;
        out << "interval " << decimal(exact) << " m from board x scale / exaggeration";
        if (static_cast<double>(whole) != exact) {
            out << ", rounded to " << whole << " m";
        }
        out << "\n";
    } else {
        throw UsageError("give the layer interval with --interval, or the board with --board");
    }
    return material;
}

}  // namespace

CLI::App* addModelCommand(CLI::App& app, ModelOptions& o) {
    CLI::App* model = app.add_subcommand(
        "model",
        "Write cut files for a layered relief model on the model drawing's layers (one SVG a "
        "layer, an overview, a PDF), or a solid for a 3D printer (--stl)");
    model->add_option("SHEET", o.sheet, "the sheet")->required();
    model->add_option("OUT_DIR", o.outFolder, "folder for the cut files");
    model->add_option("--interval", o.interval, "layer interval in whole metres")
        ->transform(strictly(kLayerInterval));
    model
        ->add_option("--board", o.boardMm,
                     "board thickness in mm: interval = board x scale / exaggeration")
        ->transform(strictly(kBoard));
    model->add_option("--scale", o.scale, "1:N (default: the sheet fits on A4)")
        ->transform(strictly(kScale));
    model->add_option("--exaggeration", o.exaggeration, "vertical exaggeration (default 1)")
        ->transform(strictly(kModelExaggeration));
    model->add_flag("--enlarged", o.enlarged, "a 10 m enlarged sheet");
    model
        ->add_option("--min-area", o.minAreaMm2,
                     "islands and holes smaller than this many mm2 are not cut (default 4)")
        ->transform(strictly(kMinimumArea));
    model->add_option("--stl", o.stl, "write the stepped model as binary STL");
    model->add_option("--base", o.baseMm, "base under the solid in mm (default 2)")
        ->transform(strictly(kBase));
    model->add_flag("--smooth", o.smooth, "the smooth surface through the cells instead of steps");
    model->add_flag("--nominal-cells", o.nominalCells,
                    "square 50 m (or 10 m) cells as the window draws them, not the ground's");
    return model;
}

int modelCommand(const ModelOptions& o, std::ostream& out, std::ostream& err) {
    if (o.outFolder.empty() && o.stl.empty()) {
        throw UsageError("give OUT_DIR for the cut files, --stl for a solid, or both");
    }
    if (!o.stl.empty()) {
        refuseOutputOverInput(o.stl, sheetFiles({o.sheet}));
    }
    cutfiles::SheetModel sheet;
    try {
        std::unique_ptr<sheet::ViewerSheet> read = openSheet(o.sheet, o.enlarged, err);
        sheet.code = sheet::sheetCodeOf(read->headerRecord);
        sheet.placeName = read->header.placeName;
        sheet.elevation = read->elevation;
        sheet.cellMetres = sheet::nominalCellMetres(o.enlarged);
        sheet.minHeightText = read->minHeightText;
        sheet.maxHeightText = read->maxHeightText;
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    const int scale = o.scale.empty() ? cutfiles::fittingScale(sheet)
                                      : static_cast<int>(strictNumber(o.scale, kScale));
    const cutfiles::Material material = materialFor(o, scale, out);
    if (!o.outFolder.empty()) {
        try {
            cutfiles::checkLayerCount(sheet, material);
            cutfiles::checkPageCount(sheet, material);
        } catch (const cutfiles::ModelTooLarge& tooLarge) {
            throw UsageError(tooLarge.what());
        }
        const std::size_t layers = static_cast<std::size_t>(cutfiles::layerCount(sheet, material));
        std::vector<std::filesystem::path> outputs =
            cutfiles::cutFilePaths(o.outFolder, sheet, layers);
        for (const auto& path : outputs) {
            refuseOutputOverInput(path, sheetFiles({o.sheet}));
        }
        if (!o.stl.empty()) {
            outputs.push_back(o.stl);
            refuseOutputsOverEachOther(outputs);
        }
    }
    try {
        if (!o.outFolder.empty()) {
            cutfiles::CutSummary written;
            try {
                written = cutfiles::writeCutFiles(o.outFolder, sheet, material);
            } catch (const cutfiles::ModelTooLarge& tooLarge) {  // its outlines, once traced
                throw UsageError(tooLarge.what() + std::string(", or a larger --min-area"));
            }
            out << cutfiles::describeCut(sheet, material, written.layers);
        }
        if (!o.stl.empty()) {
            std::vector<cutfiles::Triangle> solid =
                o.smooth ? cutfiles::smoothSolid(sheet, material, o.baseMm)
                         : cutfiles::steppedSolid(sheet, material, o.baseMm);
            sheet::writeFileAtomically(
                o.stl,
                cutfiles::stlBytes(solid,
                                   sheet.code + " " + std::string(o.smooth ? "smooth" : "stepped")),
                sheet::Durability::unflushed);
            out << o.stl << ": " << solid.size() << " triangles\n";
        }
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    return kSuccess;
}

}  // namespace memtool
