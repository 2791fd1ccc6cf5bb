/*
 * Declares the options of `model` on the command line and keeps the function that runs the
 * command. addModelCommand ties each option to a field of the caller's ModelOptions, which CLI11
 * fills during the parse, so that object must outlive it. The command itself arrives through
 * setModelCommand, and modelCommandGiven hands it back.
 */
#include "memtool/ModelOptions.h"

#include "memtool/OptionNumbers.h"

namespace memtool {

namespace {

// One pointer for the whole program, null until a command is given; a second call replaces the
// first. It has no lock, so it is to be set before the command line runs.
ModelCommand modelRun = nullptr;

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
    // Stays text, "1:" included, since strictly rewrites only numbers whose rule has no prefix.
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

void setModelCommand(ModelCommand run) {
    modelRun = run;
}

ModelCommand modelCommandGiven() {
    return modelRun;
}

}  // namespace memtool
