/*
 * Turns one command line into one command's work and an exit code. run() declares the commands
 * with CLI11, binds their options to locals and request structs, parses, and calls the function of
 * the command that was named. info and render spread their sheets over a Batch: workers fill one
 * slot a sheet, and the slots are read back in the order of the sheets. A file that cannot be used
 * becomes a line on err and kBadInput, while a UsageError travels up to run() and becomes kUsage.
 * The drawing commands come from a variable giveDrawingCommands() sets, so it has to be called
 * before run().
 */
#include "memtool/Cli.h"
#include "memtool/SheetPlacement.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "enlargement/EnlargedSheet.h"
#include "enlargement/Enlargement.h"
#include "enlargement/SourceSheet.h"
#include "maps/PlanPicture.h"
#include "memtool/Batch.h"
#include "memtool/CliSupport.h"
#include "memtool/DrawingCommandList.h"
#include "memtool/FailureLine.h"
#include "memtool/GeoArguments.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutcropCommand.h"
#include "memtool/OutputGuard.h"
#include "memtool/PictureGeoreference.h"
#include "memtool/PlanArguments.h"
#include "memtool/Progress.h"
#include "memtool/SectionCommand.h"
#include "memtool/SheetArguments.h"
#include "memtool/SheetInfo.h"
#include "memtool/SheetOpening.h"
#include "sheet/AtomicFile.h"
#include "sheet/NumberRules.h"
#include "ui/PngFile.h"

namespace memtool {

namespace {

// Reads every sheet first and prints afterwards. A sheet that cannot be read does not stop the
// others: with three sheets and a broken second one, the first and third are described, the second
// gets its line on err, and the result is kBadInput.
int infoCommand(const std::vector<std::string>& arguments, bool json,
                std::optional<geo::Datum> datum, unsigned jobs, std::ostream& out,
                std::ostream& err) {
    SheetList list = expandSheetArguments(arguments, err);
    const std::vector<std::filesystem::path>& sheets = list.sheets;
    if (sheets.empty()) {
        // With no sheet left there is nothing to report, so --json prints nothing here, not even
        // an empty array.
        return kBadInput;
    }
    // Sheets are independent: workers read them on every core, and they are reported in the
    // order given.
    std::vector<std::optional<SheetInfo>> infos(sheets.size());
    // Worker k writes only infos[k] and failures[k], so no lock is needed as long as neither
    // vector changes size while the batch runs. The text in failures[k] counts only where infos[k]
    // stayed empty.
    std::vector<std::string> failures(sheets.size());
    {
        // The bar lives only in this block, so it is gone before the first description or failure
        // line is written.
        Progress progress(sheets.size());
        Batch batch;
        batch.count = sheets.size();
        batch.work = [&](std::size_t k) {
            try {
                infos[k] = readSheetInfo(sheets[k], datum);
            } catch (const std::exception& failure) {
                // Caught inside the worker, so one sheet's failure stays in its own slot and the
                // batch goes on to the rest.
                failures[k] = failure.what();
            }
        };
        // k counts from 0 and the bar shows sheets finished, hence k + 1: after the first of three
        // sheets it stands at 1.
        batch.taken = [&](std::size_t k) { progress.show(k + 1); };
        runBatch(batch, jobs, err);
    }
    nlohmann::json described = nlohmann::json::array();
    // An argument list that could not be expanded in full fails the command even if each sheet it
    // did yield reads well.
    int status = list.complete ? kSuccess : kBadInput;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        if (!infos[k]) {
            err << failureLine(failures[k]);
            status = kBadInput;
        } else if (json) {
            // Gathered rather than printed, so that the output is one JSON array instead of a
            // document for each sheet. A sheet that failed is absent from the array and shows only
            // on err and in the exit code.
            described.push_back(toJson(*infos[k]));
        } else {
            out << describe(*infos[k]);
        }
    }
    if (json) {
        // If all the sheets failed this still prints [], which a script can parse.
        out << described.dump(2) << "\n";
    }
    return status;
}

// Where the pictures are to be placed on the ground, as given by --at and --datum. One value
// serves all the sheets of a command line; an empty member leaves that choice to sheetPlacement().
struct Placing {
    std::optional<geo::WindowCorner> corner;
    std::optional<geo::Datum> datum;
};

// The picture "-" is written to `out` in `format`, without a world file: there is no file beside
// which it could lie.
void renderOne(const std::filesystem::path& sheet, const std::filesystem::path& picture,
               const std::string& kind, std::optional<int> interval, bool enlarged,
               const std::string& format, const Placing& placing, std::ostream& out,
               std::ostream& err) {
    const bool toOutput = picture == "-";
    // OUT.PNG is a PNG as out.png is.
    std::string extension = toOutput ? "." + format : picture.extension().string();
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // the bytes of a non-ASCII name can be where char is signed.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Tested before the sheet is opened, so a wrong name costs no reading and leaves nothing on
    // disk. A name without an extension is refused too. For "-" the extension was made from the
    // format, so "png" arrives here as ".png".
    if (extension != ".bmp" && extension != ".png") {
        throw UsageError(picture.string() + ": the picture's name must end in .bmp or .png");
    }
    std::unique_ptr<sheet::ViewerSheet> read = openSheet(sheet, enlarged, err);
    const PlanChoice plan = planChoice(kind, interval);
    const ui::Canvas map = maps::planPicture(read->elevation, plan.plan, plan.interval);
    if (toOutput) {
        // The bytes go to the stream passed in, which renderCommand() makes a separate buffer for
        // the sheet. Returning here skips the placement, so --at and --datum have no effect on a
        // picture for standard output.
        out << (extension == ".png" ? ui::pngBytes(map, "-") : map.bmpBytes());
        return;
    }
    // Worked out before the picture is saved, so that if it throws, no new picture has been
    // written.
    const std::optional<geo::MapPlacement> placement =
        sheetPlacement(*read, sheet, enlarged, placing.corner, placing.datum);
    if (extension == ".png") {
        ui::savePng(map, picture);
    } else {
        map.saveBmp(picture);
    }
    georeferencePicture(placement, enlarged, sheet, picture, err);
}

// Takes the last path as the target and the others as sheets. All checks on where the pictures go
// come before the folder is made and the batch starts. For a.mem, b.mem and out/ with format png,
// it writes out/a.png and out/b.png. The paths must not be empty, since back() is called at once;
// the option's expected(2, -1) sees to that.
int renderCommand(std::vector<std::string> paths, const std::string& kind,
                  std::optional<int> interval, bool enlarged, const std::string& format,
                  const Placing& placing, unsigned jobs, std::ostream& out, std::ostream& err) {
    const std::string targetText = paths.back();
    std::filesystem::path target = targetText;
    paths.pop_back();
    SheetList list = expandSheetArguments(paths, err);
    const std::vector<std::filesystem::path>& sheets = list.sheets;
    if (sheets.empty()) {
        return kBadInput;
    }
    // Passed to the filesystem calls so that they report through it instead of throwing; for a
    // target that does not exist, is_directory then simply answers false.
    std::error_code ec;
    // Only a folder the user means is written into: one that exists, or a name ending in "/". A
    // typo in a file name must not become a folder of pictures.
    const bool intoFolder = std::filesystem::is_directory(target, ec) || targetText.ends_with('/');
    // A folder among the inputs counts as several pictures even if it holds a single sheet.
    // Whether "render folder map.png" is accepted therefore does not hang on how many sheets the
    // folder has today.
    const bool severalPictures =
        sheets.size() > 1 || std::any_of(paths.begin(), paths.end(), [](const std::string& input) {
            std::error_code unknown;
            return std::filesystem::is_directory(input, unknown);
        });
    // Comes before the folder rule, which would otherwise answer "-" with advice about folder
    // names.
    if (severalPictures && targetText == "-") {
        throw UsageError("-: standard output takes the picture of one sheet");
    }
    if (severalPictures && !intoFolder) {
        throw UsageError(targetText +
                         ": the pictures of a folder or of several sheets go into a folder: give "
                         "an existing folder or a name ending in \"/\"");
    }
    // In a folder the picture takes the sheet's stem and the format: data/x.mem becomes out/x.png.
    // Otherwise the target is returned whatever the sheet, which works because the checks above
    // let only a single sheet get this far; its own extension then decides the kind of file, and
    // the format is used only for "-".
    auto pictureOf = [&](const std::filesystem::path& sheet) {
        return intoFolder ? target / (sheet.stem().string() + "." + format) : target;
    };
    // Every planned picture is held against the input files before the folder is created or
    // anything is drawn, so a refusal cannot come halfway through a set.
    const InputGuard inputs(sheetFiles(sheets));
    for (const auto& sheet : sheets) {
        inputs.refuse(pictureFiles(pictureOf(sheet)));
    }
    if (intoFolder) {
        // A folder that already exists is no error here. One that cannot be made ends the command
        // before any sheet is rendered.
        std::filesystem::create_directories(target, ec);
        if (ec) {
            err << "memtool: " << target.string() << ": " << ec.message() << "\n";
            return kBadInput;
        }
    }
    // Sheets are rendered on every core; what each has to say is held until the sheets before
    // it have spoken, so messages come in the order of the sheets, as from one core. Two sheets
    // of the same name write the same picture: the later one waits, and its picture stays.
    std::map<std::filesystem::path, std::size_t> lastWriter;
    Batch batch;
    batch.count = sheets.size();
    batch.waitsFor.resize(sheets.size());
    // try_emplace leaves an existing entry alone and returns it, so each repeat waits for the
    // sheet just before it with the same picture. If sheets 0, 1 and 2 all write out/x.bmp, then 1
    // waits for 0 and 2 waits for 1. A sheet only ever waits for a lower index, so the waits
    // cannot form a circle.
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        auto [earlier, first] = lastWriter.try_emplace(pictureOf(sheets[k]), k);
        if (!first) {
            batch.waitsFor[k] = earlier->second;
            earlier->second = k;
        }
    }
    // Made once the folder is there and kept until the function returns, so it spans the whole
    // batch.
    std::optional<sheet::FolderSweep> sweep;
    if (intoFolder) {
        sweep.emplace(target);
    }
    // What worker k has to hand over, one slot a sheet: it fills these, and batch.taken reads
    // them. A usage error is kept apart from an ordinary failure because the two end in different
    // exit codes.
    std::vector<std::string> messages(sheets.size());
    std::vector<std::string> shown(sheets.size());  // the picture for standard output, if asked
    std::vector<std::optional<std::string>> usageErrors(sheets.size());
    std::vector<char> failed(sheets.size(), 0);  // not vector<bool>: workers write neighbours
    // Workers never touch out or err. renderOne() writes into two local streams, and a failure
    // line is added to the same stream as the sheet's warnings, so it follows them when shown.
    batch.work = [&](std::size_t k) {
        std::ostringstream said;
        std::ostringstream picture;
        try {
            renderOne(sheets[k], pictureOf(sheets[k]), kind, interval, enlarged, format, placing,
                      picture, said);
        } catch (const UsageError& wrong) {
            // UsageError is itself a std::exception, so this handler must stand first; otherwise a
            // mistyped name would count as an unusable file and end in kBadInput instead of
            // kUsage.
            usageErrors[k] = wrong.what();
        } catch (const std::exception& failure) {
            said << failureLine(failure.what());
            failed[k] = 1;
        }
        messages[k] = said.str();
        shown[k] = picture.str();
    };
    Progress progress(sheets.size());
    int status = list.complete ? kSuccess : kBadInput;
    // The only place where sheets reach the real streams. A usage error is thrown again here
    // rather than in the worker, so what this sheet and the ones before it had to say is already
    // out. An ordinary failure only sets the status, and the later sheets still follow.
    batch.taken = [&](std::size_t k) {
        err << messages[k];
        out << shown[k];
        if (usageErrors[k]) {
            throw UsageError(*usageErrors[k]);
        }
        if (failed[k]) {
            status = kBadInput;
        }
        progress.advance();
    };
    runBatch(batch, jobs, err);
    return status;
}

int enlargeCommand(const std::string& sheet, const std::string& at, const std::string& output,
                   std::ostream& err) {
    // This and the guard below stand outside the try: a UsageError raised there has to reach
    // run(), whereas the handler for std::exception would turn it into kBadInput.
    auto [x, y] = parsePoint(at, "--at", kOverviewPositions);
    refuseOutputOverInput(output, sheetFiles({sheet}));
    try {
        const auto source = enlargement::readSourceSheet(sheet);
        warnOfShortRecords(sheet, source->records.shortRecords, err);
        // Needs the whole source grid in memory. The output is written last, from the source's
        // records and the new grid, so a failure in reading or enlarging comes before the output
        // file is touched.
        const auto made = enlargement::enlargeAt(source->grid, x, y);
        // Named as the window's save dialog names the file it hands back: in full.
        enlargement::writeEnlargedSheetFile(
            std::filesystem::absolute(output),
            enlargement::buildEnlargedRecords(source->records, made->grid));
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    return kSuccess;
}

// A first argument that is neither an option nor a command is named, with the commands there
// are, rather than reported as a missing command.
std::string unknownCommandOr(const CLI::App& app, int argc, char** argv, std::string message) {
    // Keeps the parser's own message when there is no first argument or it is an option. "memtool
    // rendr a.mem" gets the unknown command text instead, and a known command with wrong options
    // keeps its message through the return inside the loop.
    if (argc < 2 || argv[1][0] == '-') {
        return message;
    }
    std::string commands;
    // The filter that accepts everything is needed: without a filter CLI11 returns only the
    // commands that were parsed, not all that were declared.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        if (command->get_name() == argv[1]) {
            return message;
        }
        commands += (commands.empty() ? "" : ", ") + command->get_name();
    }
    return "unknown command '" + std::string(argv[1]) + "' (the commands: " + commands + ")";
}

}  // namespace

namespace {

// The adders are null until giveDrawingCommands() sets them. There is no lock, so they are to be
// set before run() reads them.
DrawingCommands drawing;

// The command as the program holding it adds it, or else listed under its name only.
DrawingCommand addDrawingCommand(CLI::App& app, DrawingCommandAdder adder,
                                 const DrawingCommandName& listed) {
    if (adder) {
        return adder(app);
    }
    CLI::App* command = app.add_subcommand(listed.name, listed.description);
    // The listed command declares no options, so without this its arguments would be a parse error
    // and run() could not give the message that the drawings are not built in. The empty function
    // returned below is what run() recognises it by.
    command->allow_extras();
    return {command, nullptr};
}

}  // namespace

// Replaces the whole set. An adder left null makes its command listed only. A call after run() has
// declared its commands would not change them.
void giveDrawingCommands(DrawingCommands commands) {
    drawing = commands;
}

// The options hold references to the locals declared along the way, so those must live, at the
// same address, until parsing is done. Parsing and running have a try block each, because a
// parsing error also points to --help.
int run(int argc, char** argv, std::ostream& out, std::ostream& err, ConvertCommand convert) {
    CLI::App app{
        "memtool: the sheets, pictures, profiles and enlargements of the tolmar suite from the "
        "shell. Results are the very ones the windows show and write."};
    // Exactly one command is required. So at most one parsed() is true below, and the order in
    // which the commands are tested there does not matter.
    app.require_subcommand(1);
    app.set_version_flag("--version", "memtool " TOLMAR_VERSION);

    std::vector<std::string> infoSheets;
    bool json = false;
    CLI::App* info = app.add_subcommand("info",
                                        "Describe sheets: place, corners, spacing, "
                                        "extremes, cells without data");
    info->add_option("SHEET", infoSheets, "sheet files or folders of sheets")->required();
    info->add_flag("--json", json, "print JSON for scripts");
    std::string infoDatum;
    info->add_option("--datum", infoDatum,
                     "the datum the sheets are taken on (default: each sheet's .datum file, else "
                     "Tokyo): Tokyo, JGD2000, JGD2011 or JGD2024");
    // Shared by info and render, which is harmless since only one of them can be parsed. The
    // default is settled before the help text is built, as the text quotes it.
    unsigned jobs = allCores();
    const std::string jobsHelp =
        "sheets worked on at once (default: every core, " + std::to_string(jobs) + " here)";
    info->add_option("--jobs", jobs, jobsHelp)->transform(strictly(kJobs));

    std::vector<std::string> renderPaths;
    std::string kind;
    std::optional<int> interval;
    bool enlarged = false;
    std::string format = "bmp";
    CLI::App* render = app.add_subcommand(
        "render", "Draw a sheet's map picture as the viewer's save would write it");
    // expected(2, -1) means two paths or more without an upper limit: at least one sheet and the
    // target, which renderCommand() takes off the end.
    render
        ->add_option("PATHS", renderPaths,
                     "SHEET... OUT: sheets or folders, then the picture "
                     "(.bmp or .png, or - for standard output) or, for several, a folder (an "
                     "existing one or a name ending in /)")
        ->required()
        ->expected(2, -1);
    render->add_option("--kind", kind, "tint, contour or model")
        ->required()
        ->check(CLI::IsMember({"tint", "contour", "model"}));
    render
        ->add_option("--interval", interval,
                     "the interval the interval dialog offers (default: its first value)")
        ->transform(strictly(kDrawingInterval));
    render->add_flag("--enlarged", enlarged, "a 10 m enlarged sheet (tolmar2's parameters)");
    render
        ->add_option("--format", format,
                     "picture format when writing into a folder or to standard output (-)")
        ->check(CLI::IsMember({"bmp", "png"}));
    render->add_option("--jobs", jobs, jobsHelp)->transform(strictly(kJobs));
    std::string renderAt, renderDatum;
    render->add_option("--at", renderAt,
                       "X,Y: the nobex release point of an enlarged sheet, for its world file "
                       "(default: from its name <code>_<x>_<y>.mem)");
    render->add_option(
        "--datum", renderDatum,
        "the sheet's datum for the world file (default: its .datum file, else Tokyo): "
        "Tokyo, JGD2000, JGD2011 or JGD2024");

    std::string enlargeSheet, enlargeAt, enlargeOutput;
    CLI::App* enlarge = app.add_subcommand(
        "enlarge", "Write the 10 m enlarged sheet nobex writes for a release at X,Y");
    enlarge->add_option("SHEET", enlargeSheet, "the 50 m sheet")->required();
    enlarge->add_option("--at", enlargeAt, "X,Y: the release point on the overview (pixels)")
        ->required();
    enlarge->add_option("OUT", enlargeOutput, "the enlarged sheet to write (.mem)")->required();

    SectionRequest sectionRequest;
    CLI::App* section = app.add_subcommand(
        "section",
        "Print the cross-section samples along a line as CSV, measured on the ground (or as "
        "the section window draws them, with --nominal-cells), and draw its figure");
    section->add_option("SHEET", sectionRequest.sheet, "the sheet")->required();
    section->add_option("--from", sectionRequest.from, "X,Y: where the drag starts (map pixels)")
        ->required();
    section->add_option("--to", sectionRequest.to, "X,Y: where it ends (map pixels)")->required();
    section->add_flag("--enlarged", sectionRequest.enlarged, "a 10 m enlarged sheet");
    section->add_flag("--json", sectionRequest.json,
                      "print the samples as a JSON array instead of CSV");
    section->add_option("--at", sectionRequest.at,
                        "X,Y: a plane's reference point, as for outcrop (with --strike, --dip)");
    section->add_option("--strike", sectionRequest.strike, "the plane's strike, as for outcrop");
    section->add_option("--dip", sectionRequest.dip, "the plane's dip, as for outcrop");
    section->add_option("--svg", sectionRequest.svg, "also draw the profile as a figure (.svg)");
    section->add_option("--datum", sectionRequest.datum,
                        "the sheet's datum (default: its .datum file, else Tokyo): Tokyo, "
                        "JGD2000, JGD2011 or JGD2024");
    section->add_flag("--nominal-cells", sectionRequest.nominalCells,
                      "the section window's square cells and distances instead of the ground's");
    section
        ->add_option("--exaggeration", sectionRequest.exaggeration,
                     "the figure's vertical exaggeration (default 1)")
        ->transform(strictly(kSectionExaggeration));
    // check() only accepts or refuses the text and leaves it as typed, unlike the transform() used
    // for the numbers, which may rewrite it.
    section
        ->add_option("--beds", sectionRequest.beds,
                     "20,35,50: beds of these true thicknesses (m) laid on the plane, as for "
                     "outcrop: the CSV gains the bed of each sample's ground, the figure the beds")
        ->check(bedThicknesses());
    section->add_flag("--beds-downward", sectionRequest.bedsDownward,
                      "lay the beds down from the plane rather than up");
    // Kept as text here because the request holds a yes or no, set from it after parsing. IsMember
    // lets only en and ja through, so whatever is not ja is en.
    std::string sectionLanguage = "en";
    section
        ->add_option("--lang", sectionLanguage,
                     "the language of the figure's words: en (default) or ja")
        ->check(CLI::IsMember({"en", "ja"}));

    std::vector<std::string> convertInputs;
    std::string convertOut, convertName, convertAt;
    unsigned convertJobs = 0;
    bool tenMetre = false;
    CLI::App* convertApp = app.add_subcommand(
        "convert", "Make sheets from the agency's DEM downloads (FG-GML XML, or zips of them)");
    convertApp->add_option("INPUT", convertInputs, "XML files, zip files or folders")->required();
    convertApp->add_option("--out", convertOut, "folder to write DIR/<4 digits>/<code>.mem into")
        ->required();
    convertApp->add_option("--name", convertName, "place name (default: the sheet code)");
    convertApp->add_flag("--ten-metre", tenMetre,
                         "write the 10 m sheet of a nobex window instead (needs --at)");
    convertApp->add_option("--at", convertAt, "X,Y: the nobex release point for --ten-metre");
    // Has its own variable because its default differs: convertJobs starts at 0, which
    // ConvertRequest reads as one a core, while jobs starts at the number itself.
    convertApp
        ->add_option("--jobs", convertJobs,
                     "files read and sheets made at once (default: one a core)")
        ->transform(strictly(kJobs));

    const DrawingCommand model = addDrawingCommand(app, drawing.model, kModelCommandName);
    const DrawingCommand geoMap = addDrawingCommand(app, drawing.geoMap, kGeoMapCommandName);
    OutcropRequest outcrop;
    CLI::App* outcropApp = app.add_subcommand(
        "outcrop",
        "Trace a plane given in numbers as the outcrop tool traces it, as a picture "
        "like render's and, with --geojson, as lines and polygons");
    outcropApp->add_option("SHEET", outcrop.sheet, "the sheet")->required();
    outcropApp->add_option("OUT", outcrop.picture, "the picture (.bmp or .png)")->required();
    addPlaneOptions(*outcropApp, outcrop.plane);
    outcropApp
        ->add_option("--kind", outcrop.kind,
                     "the map under the trace: tint (default), "
                     "contour or model")
        ->check(CLI::IsMember({"tint", "contour", "model"}));
    outcropApp->add_option("--interval", outcrop.interval, "the map's interval, as for render")
        ->transform(strictly(kDrawingInterval));
    outcropApp->add_flag("--enlarged", outcrop.enlarged, "a 10 m enlarged sheet");
    outcropApp->add_option("--datum", outcrop.datum,
                           "the sheet's datum (default: its .datum file, else Tokyo)");
    outcropApp->add_flag("--nominal-cells", outcrop.nominalCells,
                         "the window's square 50 m (or 10 m) cells and arithmetic instead of the "
                         "ground: the window's own trace");
    outcropApp->add_option(
        "--geojson", outcrop.vectors,
        "also write the trace as layers a GIS opens without a question, one geometry type "
        "each: NAME.geojson is RFC 7946 GeoJSON on WGS 84 (no crs member), the outcrop lines "
        "in NAME.geojson, the ground above the plane in NAME_areas.geojson and the beds in "
        "NAME_beds.geojson; NAME.gpkg holds the tables lines, areas and beds on the sheet's "
        "datum. The files written are listed on standard output. With --nominal-cells, one "
        "GeoJSON file of every feature on the datum's degrees, as the window's arithmetic "
        "always wrote it");

    const DrawingCommand page = addDrawingCommand(app, drawing.page, kPageCommandName);
    const DrawingCommand block = addDrawingCommand(app, drawing.block, kBlockCommandName);

    // Listed for --help; memtool runs memtool-export for it, which parses its options.
    CLI::App* exportApp = app.add_subcommand(
        "export",
        "Write a sheet's elevations as a GeoTIFF: export SHEET OUT.tif [--enlarged] "
        "[--at X,Y] [--datum D] [--crs EPSG:N]");
    // Lets a full export line parse, so that the answer is the message about the missing writer
    // and not a complaint about its options.
    exportApp->allow_extras();

    try {
        // CLI11 reports requests for help and the version as exceptions too. They derive from
        // ParseError, so their handlers have to come before its own, or --help would end as a
        // usage error.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CLI11 passes help() on to a command that was parsed, so "memtool render --help" prints
        // the options of render.
        out << app.help();
        return kSuccess;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return kSuccess;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return kSuccess;
    } catch (const CLI::ParseError& wrong) {
        err << "memtool: " << unknownCommandOr(app, argc, argv, wrong.what()) << "\n"
            << "Run 'memtool --help' for usage.\n";
        return kUsage;
    } catch (const UsageError& wrong) {  // a number the option's check refused
        err << failureLine(wrong.what()) << "Run 'memtool --help' for usage.\n";
        return kUsage;
    }
    // Option values that need more than CLI11's checks, such as --datum and render's --at, are
    // parsed in here, so that a UsageError from them ends in kUsage like one from the command
    // itself.
    try {
        if (info->parsed()) {
            return infoCommand(infoSheets, json, parseDatum(infoDatum), jobs, out, err);
        }
        if (render->parsed()) {
            return renderCommand(renderPaths, kind, interval, enlarged, format,
                                 {parseWindowCorner(renderAt), parseDatum(renderDatum)}, jobs, out,
                                 err);
        }
        if (enlarge->parsed()) {
            return enlargeCommand(enlargeSheet, enlargeAt, enlargeOutput, err);
        }
        if (section->parsed()) {
            sectionRequest.japanese = sectionLanguage == "ja";
            return sectionCommand(sectionRequest, out, err);
        }
        if (outcropApp->parsed()) {
            return outcropCommand(outcrop, out, err);
        }
        for (const DrawingCommand* command : {&model, &geoMap, &page, &block}) {
            if (command->app->parsed()) {
                // An empty function marks a command that was only listed; calling it would throw
                // std::bad_function_call.
                if (!command->run) {
                    err << "memtool: this program was built without the drawings\n";
                    return kUsage;
                }
                return command->run(out, err);
            }
        }
        if (exportApp->parsed()) {
            err << "memtool: this program was built without the GeoTIFF writer\n";
            return kUsage;
        }
        if (convertApp->parsed()) {
            // True when just one of the two was given: --ten-metre alone compares true with false,
            // --at alone false with true. Past this test a filled `at` is enough to ask for the 10
            // m sheet, so the request carries no flag for it.
            if (tenMetre != !convertAt.empty()) {
                throw UsageError("--ten-metre and --at go together");
            }
            // Tested after the options, so a wrong pair is reported even where the converter is
            // not built in.
            if (!convert) {
                err << "memtool: this program was built without the converter\n";
                return kUsage;
            }
            return convert({convertInputs, convertOut, convertName, convertAt, convertJobs}, out,
                           err);
        }
    } catch (const UsageError& wrong) {
        err << failureLine(wrong.what());
        return kUsage;
    }
    // Not reached after a successful parse, which guarantees one of the commands tested above; it
    // gives the function a result on every path.
    return kUsage;
}

}  // namespace memtool
