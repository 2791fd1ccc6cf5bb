#include "Cli.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "AtomicFile.h"
#include "Batch.h"
#include "CliSupport.h"
#include "HeadlessEnlarger.h"
#include "HeadlessViewer.h"
#include "OutputGuard.h"
#include "PngFile.h"
#include "Progress.h"
#include "SectionSamples.h"
#include "SheetArguments.h"
#include "SheetInfo.h"
#include "ViewerParams.h"

namespace memtool {

namespace {

const viewer::ViewerParams& paramsFor(bool enlarged) {
    return enlarged ? viewer::tolmar2Params : viewer::tolmarParams;
}

// The format reads the cells a short record lacks as 0 m: whoever uses a result made from them
// must know that they are not data.
void warnOfShortRecords(const std::filesystem::path& sheet, const sheet::SheetRecords& records,
                        std::ostream& err) {
    std::vector<int> lines = shortRecordLines(records);
    if (!lines.empty()) {
        err << "memtool: warning: " << sheet.string() << ": short records "
            << describeShortRecords(lines) << "\n";
    }
}

int infoCommand(const std::vector<std::string>& arguments, bool json, unsigned jobs,
                std::ostream& out, std::ostream& err) {
    SheetList list = expandSheetArguments(arguments, err);
    const std::vector<std::filesystem::path>& sheets = list.sheets;
    if (sheets.empty()) {
        return kBadInput;
    }
    // Sheets are independent: workers read them on every core, and they are reported in the
    // order given.
    std::vector<std::optional<SheetInfo>> infos(sheets.size());
    std::vector<std::string> failures(sheets.size());
    {
        Progress progress(sheets.size());
        Batch batch;
        batch.count = sheets.size();
        batch.work = [&](std::size_t k) {
            try {
                infos[k] = readSheetInfo(sheets[k]);
            } catch (const std::exception& failure) {
                failures[k] = failure.what();
            }
        };
        batch.taken = [&](std::size_t k) { progress.show(k + 1); };
        runBatch(batch, jobs, err);
    }
    nlohmann::json described = nlohmann::json::array();
    int status = list.complete ? kSuccess : kBadInput;
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        if (!infos[k]) {
            err << "memtool: " << failures[k] << "\n";
            status = kBadInput;
        } else if (json) {
            described.push_back(toJson(*infos[k]));
        } else {
            out << describe(*infos[k]);
        }
    }
    if (json) {
        out << described.dump(2) << "\n";
    }
    return status;
}

HeadlessViewer::Plan planNamed(const std::string& kind) {
    if (kind == "tint")
        return HeadlessViewer::Plan::tint;
    if (kind == "contour")
        return HeadlessViewer::Plan::contour;
    return HeadlessViewer::Plan::model;
}

void renderOne(const std::filesystem::path& sheet, const std::filesystem::path& picture,
               const std::string& kind, std::optional<int> interval, bool enlarged,
               std::ostream& err) {
    std::string extension = picture.extension().string();
    if (extension != ".bmp" && extension != ".png") {
        throw UsageError(picture.string() + ": the picture's name must end in .bmp or .png");
    }
    HeadlessViewer viewer(paramsFor(enlarged));
    viewer.open(sheet);
    warnOfShortRecords(sheet, viewer.form().state().sheetRecords, err);
    try {
        viewer.draw(planNamed(kind), interval);
    } catch (const std::invalid_argument& wrongInterval) {
        throw UsageError(wrongInterval.what());
    }
    if (extension == ".png") {
        savePng(viewer.form().map(), picture);
    } else {
        viewer.form().map().saveBmp(picture);
    }
}

int renderCommand(std::vector<std::string> paths, const std::string& kind,
                  std::optional<int> interval, bool enlarged, const std::string& format,
                  unsigned jobs, std::ostream& err) {
    std::filesystem::path target = paths.back();
    paths.pop_back();
    SheetList list = expandSheetArguments(paths, err);
    const std::vector<std::filesystem::path>& sheets = list.sheets;
    if (sheets.empty()) {
        return kBadInput;
    }
    std::error_code ec;
    bool intoFolder = sheets.size() > 1 || std::filesystem::is_directory(target, ec) ||
                      std::filesystem::is_directory(paths.front(), ec);
    auto pictureOf = [&](const std::filesystem::path& sheet) {
        return intoFolder ? target / (sheet.stem().string() + "." + format) : target;
    };
    const InputGuard inputs(sheets);
    for (const auto& sheet : sheets) {
        inputs.refuse(pictureOf(sheet));
    }
    if (intoFolder) {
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
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        auto [earlier, first] = lastWriter.try_emplace(pictureOf(sheets[k]), k);
        if (!first) {
            batch.waitsFor[k] = earlier->second;
            earlier->second = k;
        }
    }
    std::optional<sheet::FolderSweep> sweep;
    if (intoFolder) {
        sweep.emplace(target);
    }
    std::vector<std::string> messages(sheets.size());
    std::vector<std::optional<std::string>> usageErrors(sheets.size());
    std::vector<char> failed(sheets.size(), 0);  // not vector<bool>: workers write neighbours
    batch.work = [&](std::size_t k) {
        std::ostringstream said;
        try {
            renderOne(sheets[k], pictureOf(sheets[k]), kind, interval, enlarged, said);
        } catch (const UsageError& wrong) {
            usageErrors[k] = wrong.what();
        } catch (const std::exception& failure) {
            said << "memtool: " << failure.what() << "\n";
            failed[k] = 1;
        }
        messages[k] = said.str();
    };
    Progress progress(sheets.size());
    int status = list.complete ? kSuccess : kBadInput;
    batch.taken = [&](std::size_t k) {
        err << messages[k];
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
    auto [x, y] = parsePoint(at, "--at");
    refuseOutputOverInput(output, {sheet});
    try {
        HeadlessEnlarger enlarger;
        enlarger.open(sheet);
        warnOfShortRecords(sheet, enlarger.records(), err);
        enlarger.enlargeAt(x, y, output);
    } catch (const std::exception& failure) {
        err << "memtool: " << failure.what() << "\n";
        return kBadInput;
    }
    return kSuccess;
}

int sectionCommand(const std::string& sheet, const std::string& from, const std::string& to,
                   bool enlarged, std::ostream& out, std::ostream& err) {
    auto [fromX, fromY] = parsePoint(from, "--from");
    auto [toX, toY] = parsePoint(to, "--to");
    HeadlessViewer viewer(paramsFor(enlarged));
    try {
        viewer.open(sheet);
    } catch (const std::exception& failure) {
        err << "memtool: " << failure.what() << "\n";
        return kBadInput;
    }
    warnOfShortRecords(sheet, viewer.form().state().sheetRecords, err);
    // The drag a user makes with the section tool, through the map's own mouse handlers.
    viewer::Form1& form = viewer.form();
    form.profileClick();
    form.picture1MouseDown(1, fromX, fromY);
    form.picture1MouseMove(1, toX, toY);
    form.picture1MouseUp(1, toX, toY);

    const viewer::ViewerState& s = form.state();
    double metres = std::sqrt(static_cast<double>(s.halfDx) * s.halfDx +
                              static_cast<double>(s.halfDy) * s.halfDy) *
                    paramsFor(enlarged).cellSpacingMetres;
    out << "sample,column,row,distance_m,elevation_m,no_data\n";
    for (int i = 0; i < s.sampleCount; ++i) {
        auto [column, row] =
            viewer::sectionSampleCell(s.pressX, s.pressY, s.halfDx, s.halfDy, s.sampleCount, i);
        char distance[32];
        std::snprintf(distance, sizeof distance, "%.2f", metres * i / s.sampleCount);
        out << i << "," << column << "," << row << "," << distance << ","
            << s.sectionHeights[static_cast<std::size_t>(i)] << ","
            << (s.elevation.at(column, row) < 0 ? 1 : 0) << "\n";
    }
    return kSuccess;
}

}  // namespace

int run(int argc, char** argv, std::ostream& out, std::ostream& err, ConvertCommand convert) {
    CLI::App app{
        "memtool: the sheets, pictures, profiles and enlargements of the tolmar suite from the "
        "shell. Results are the very ones the windows show and write."};
    app.require_subcommand(1);

    std::vector<std::string> infoSheets;
    bool json = false;
    CLI::App* info = app.add_subcommand("info",
                                        "Describe sheets: place, corners, spacing, "
                                        "extremes, cells without data");
    info->add_option("SHEET", infoSheets, "sheet files or folders of sheets")->required();
    info->add_flag("--json", json, "print JSON for scripts");
    unsigned jobs = allCores();
    const std::string jobsHelp =
        "sheets worked on at once (default: every core, " + std::to_string(jobs) + " here)";
    info->add_option("--jobs", jobs, jobsHelp)->check(CLI::Range(1u, 1024u));

    std::vector<std::string> renderPaths;
    std::string kind;
    std::optional<int> interval;
    bool enlarged = false;
    std::string format = "bmp";
    CLI::App* render = app.add_subcommand(
        "render", "Draw a sheet's map picture as the viewer's save would write it");
    render
        ->add_option("PATHS", renderPaths,
                     "SHEET... OUT: sheets or folders, then the picture "
                     "(.bmp or .png) or, for several, a folder")
        ->required()
        ->expected(2, -1);
    render->add_option("--kind", kind, "tint, contour or model")
        ->required()
        ->check(CLI::IsMember({"tint", "contour", "model"}));
    render->add_option("--interval", interval,
                       "the interval the interval dialog offers (default: its first value)");
    render->add_flag("--enlarged", enlarged, "a 10 m enlarged sheet (tolmar2's parameters)");
    render->add_option("--format", format, "picture format when writing into a folder")
        ->check(CLI::IsMember({"bmp", "png"}));
    render->add_option("--jobs", jobs, jobsHelp)->check(CLI::Range(1u, 1024u));

    std::string enlargeSheet, enlargeAt, enlargeOutput;
    CLI::App* enlarge = app.add_subcommand(
        "enlarge", "Write the 10 m enlarged sheet nobex writes for a release at X,Y");
    enlarge->add_option("SHEET", enlargeSheet, "the 50 m sheet")->required();
    enlarge->add_option("--at", enlargeAt, "X,Y: the release point on the overview (pixels)")
        ->required();
    enlarge->add_option("OUT", enlargeOutput, "the enlarged sheet to write (.mem)")->required();

    std::string sectionSheet, sectionFrom, sectionTo;
    bool sectionEnlarged = false;
    CLI::App* section = app.add_subcommand(
        "section",
        "Print the cross-section samples along a line as CSV, as the section window "
        "draws them");
    section->add_option("SHEET", sectionSheet, "the sheet")->required();
    section->add_option("--from", sectionFrom, "X,Y: where the drag starts (map pixels)")
        ->required();
    section->add_option("--to", sectionTo, "X,Y: where it ends (map pixels)")->required();
    section->add_flag("--enlarged", sectionEnlarged, "a 10 m enlarged sheet");

    std::vector<std::string> convertInputs;
    std::string convertOut, convertName, convertAt;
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

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kSuccess;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return kSuccess;
    } catch (const CLI::ParseError& wrong) {
        err << "memtool: " << wrong.what() << "\n"
            << "Run 'memtool --help' for usage.\n";
        return kUsage;
    }
    try {
        if (info->parsed()) {
            return infoCommand(infoSheets, json, jobs, out, err);
        }
        if (render->parsed()) {
            return renderCommand(renderPaths, kind, interval, enlarged, format, jobs, err);
        }
        if (enlarge->parsed()) {
            return enlargeCommand(enlargeSheet, enlargeAt, enlargeOutput, err);
        }
        if (section->parsed()) {
            return sectionCommand(sectionSheet, sectionFrom, sectionTo, sectionEnlarged, out, err);
        }
        if (convertApp->parsed()) {
            if (tenMetre != !convertAt.empty()) {
                throw UsageError("--ten-metre and --at go together");
            }
            if (!convert) {
                err << "memtool: this program was built without the converter\n";
                return kUsage;
            }
            return convert({convertInputs, convertOut, convertName, convertAt}, out, err);
        }
    } catch (const UsageError& wrong) {
        err << "memtool: " << wrong.what() << "\n";
        return kUsage;
    }
    return kUsage;
}

}  // namespace memtool
