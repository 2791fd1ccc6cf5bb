#include "Cli.h"

#include <CLI/CLI.hpp>
#include <future>
#include <thread>

#include "HeadlessEnlarger.h"
#include "HeadlessViewer.h"
#include "PngFile.h"
#include "Progress.h"
#include "SheetArguments.h"
#include "SheetInfo.h"
#include "ViewerParams.h"

namespace memtool {

namespace {

// Raised for what the user typed wrong (exit 2), as distinct from a file that cannot be used.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const viewer::ViewerParams& paramsFor(bool enlarged) {
    return enlarged ? viewer::tolmar2Params : viewer::tolmarParams;
}

int infoCommand(const std::vector<std::string>& arguments, bool json, std::ostream& out,
                std::ostream& err) {
    std::vector<std::filesystem::path> sheets = expandSheetArguments(arguments);
    // Sheets are independent: read them on all cores, report them in the order given.
    std::vector<std::future<SheetInfo>> results(sheets.size());
    std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
    Progress progress(sheets.size());
    nlohmann::json list = nlohmann::json::array();
    int status = kSuccess;
    for (std::size_t first = 0; first < sheets.size(); first += workers) {
        std::size_t last = std::min(sheets.size(), first + workers);
        for (std::size_t k = first; k < last; ++k) {
            results[k] = std::async(std::launch::async, readSheetInfo, sheets[k]);
        }
        for (std::size_t k = first; k < last; ++k) {
            try {
                SheetInfo info = results[k].get();
                if (json) {
                    list.push_back(toJson(info));
                } else {
                    out << describe(info);
                }
            } catch (const std::exception& failure) {
                err << "memtool: " << failure.what() << "\n";
                status = kBadInput;
            }
            progress.advance();
        }
    }
    if (json) {
        out << list.dump(2) << "\n";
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
               const std::string& kind, std::optional<int> interval, bool enlarged) {
    std::string extension = picture.extension().string();
    if (extension != ".bmp" && extension != ".png") {
        throw UsageError(picture.string() + ": the picture's name must end in .bmp or .png");
    }
    HeadlessViewer viewer(paramsFor(enlarged));
    viewer.open(sheet);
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
                  std::ostream& err) {
    std::filesystem::path target = paths.back();
    paths.pop_back();
    std::vector<std::filesystem::path> sheets = expandSheetArguments(paths);
    std::error_code ec;
    bool intoFolder = sheets.size() > 1 || std::filesystem::is_directory(target, ec) ||
                      std::filesystem::is_directory(paths.front(), ec);
    if (intoFolder) {
        std::filesystem::create_directories(target, ec);
        if (ec) {
            err << "memtool: " << target.string() << ": " << ec.message() << "\n";
            return kBadInput;
        }
    }
    Progress progress(sheets.size());
    int status = kSuccess;
    for (const auto& sheet : sheets) {
        std::filesystem::path picture =
            intoFolder ? target / (sheet.stem().string() + "." + format) : target;
        try {
            renderOne(sheet, picture, kind, interval, enlarged);
        } catch (const UsageError&) {
            throw;
        } catch (const std::exception& failure) {
            err << "memtool: " << failure.what() << "\n";
            status = kBadInput;
        }
        progress.advance();
    }
    return status;
}

// "X,Y" as two numbers.
std::pair<float, float> parsePoint(const std::string& text, const char* option) {
    std::size_t comma = text.find(',');
    try {
        std::size_t usedX = 0, usedY = 0;
        float x = std::stof(text.substr(0, comma), &usedX);
        float y = std::stof(text.substr(comma + 1), &usedY);
        if (comma == std::string::npos || usedX != comma || usedY != text.size() - comma - 1) {
            throw std::invalid_argument(text);
        }
        return {x, y};
    } catch (const std::logic_error&) {
        throw UsageError(std::string(option) + " wants X,Y in map pixels, not '" + text + "'");
    }
}

int enlargeCommand(const std::string& sheet, const std::string& at, const std::string& output,
                   std::ostream& err) {
    auto [x, y] = parsePoint(at, "--at");
    try {
        HeadlessEnlarger enlarger;
        enlarger.open(sheet);
        enlarger.enlargeAt(x, y, output);
    } catch (const std::exception& failure) {
        err << "memtool: " << failure.what() << "\n";
        return kBadInput;
    }
    return kSuccess;
}

}  // namespace

int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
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

    std::string enlargeSheet, enlargeAt, enlargeOutput;
    CLI::App* enlarge = app.add_subcommand(
        "enlarge", "Write the 10 m enlarged sheet nobex writes for a release at X,Y");
    enlarge->add_option("SHEET", enlargeSheet, "the 50 m sheet")->required();
    enlarge->add_option("--at", enlargeAt, "X,Y: the release point on the overview (pixels)")
        ->required();
    enlarge->add_option("OUT", enlargeOutput, "the enlarged sheet to write (.mem)")->required();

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
            return infoCommand(infoSheets, json, out, err);
        }
        if (render->parsed()) {
            return renderCommand(renderPaths, kind, interval, enlarged, format, err);
        }
        if (enlarge->parsed()) {
            return enlargeCommand(enlargeSheet, enlargeAt, enlargeOutput, err);
        }
    } catch (const UsageError& wrong) {
        err << "memtool: " << wrong.what() << "\n";
        return kUsage;
    }
    return kUsage;
}

}  // namespace memtool
