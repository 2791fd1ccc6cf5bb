/*
 * Defines the command that draws a sheet as a block picture and runs it. addBlockCommand ties the
 * arguments to a BlockRequest, which must stay alive until parsing is over. blockCommand then
 * checks the output name, view, size and drawing options before it prepares the drawing. Mistakes
 * it finds in the request itself throw UsageError, while exceptions from drawing or writing are
 * caught, told on err and returned as kBadInput. The ending of the output name picks the format: a
 * PNG is saved from the picture directly, SVG and PDF from a page built around the block.
 */
#include "memtool/BlockCommand.h"

#include <algorithm>
#include <cctype>

#include "handouts/BlockDiagram.h"
#include "handouts/PageWriter.h"
#include "memtool/CliSupport.h"
#include "memtool/DrawingCommandList.h"
#include "memtool/ExitCode.h"
#include "memtool/FailureLine.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutputGuard.h"
#include "sheet/AtomicFile.h"
#include "ui/PngFile.h"
#include "wording/Translation.h"

namespace memtool {

namespace {

constexpr NumberRule kAzimuth{"--view", "an azimuth from 0 to 360 degrees", 0, 360, false};
constexpr NumberRule kAltitude{"--view", "an altitude above 0 and up to 90 degrees", 0.1, 90,
                               false};
// A picture of 2400 x 2400 pixels keeps the block's buffers under 200 MB.
constexpr NumberRule kPictureSide{"--size", "a whole number of pixels", 100, 2400, true};
constexpr NumberRule kBlockExaggeration{"--exaggeration", "a number", 0.1, 100, false};

// The dot is kept and the case dropped: "Map.PNG" gives ".png", and a name without an extension
// gives an empty string.
std::string lowerExtension(const std::string& name) {
    std::string extension = std::filesystem::path(name).extension().string();
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold
    // for a non-ASCII letter, so each one passes through unsigned char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// "AZIMUTH/ALTITUDE" and "WIDTHxHEIGHT".
std::pair<std::string, std::string> twoParts(const std::string& text, char between,
                                             const char* option, const char* form) {
    // The split is at the first separator: "225/30" gives "225" and "30", and a second separator
    // would stay in the second part. Either part may be empty, so checking the numbers is left to
    // the caller.
    const std::size_t at = text.find(between);
    if (at == std::string::npos) {
        throw UsageError(std::string(option) + " " + text + ": wants " + form);
    }
    return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace

CLI::App* addBlockCommand(CLI::App& app, BlockRequest& r) {
    CLI::App* block = app.add_subcommand(kBlockCommandName.name, kBlockCommandName.description);
    block->add_option("SHEET", r.sheet, "the sheet")->required();
    block->add_option("OUT", r.out, "the picture (.png, .svg or .pdf)")->required();
    addDrawingOptions(*block, r.drawing);
    // The view and the size are each two numbers in one text, so they are stored as typed and only
    // split and checked in blockCommand, unlike the exaggeration, which has its rule attached
    // here.
    block->add_option("--view", r.view,
                      "AZIMUTH/ALTITUDE: where the viewer stands, degrees clockwise from north, "
                      "and how high above the horizon (default 225/30, from the south-west)");
    block->add_option("--exaggeration", r.exaggeration, "vertical exaggeration (default 1)")
        ->transform(strictly(kBlockExaggeration));
    block->add_option("--size", r.size, "WIDTHxHEIGHT of the picture in pixels (default 1000x800)");
    return block;
}

int blockCommand(const BlockRequest& r, std::ostream& out, std::ostream& err) {
    const std::string extension = lowerExtension(r.out);
    if (extension != ".png" && extension != ".svg" && extension != ".pdf") {
        throw UsageError(r.out + ": the picture's name must end in .png, .svg or .pdf");
    }
    handouts::BlockView view;
    // Without the option the view keeps the values BlockView starts with; the same goes for the
    // size below.
    if (!r.view.empty()) {
        const auto [azimuth, altitude] = twoParts(r.view, '/', "--view", "AZIMUTH/ALTITUDE");
        view.azimuth = strictNumber(azimuth, kAzimuth);
        view.altitude = strictNumber(altitude, kAltitude);
    }
    view.exaggeration = r.exaggeration.value_or(1);
    if (!r.size.empty()) {
        const auto [width, height] = twoParts(r.size, 'x', "--size", "WIDTHxHEIGHT");
        // kPictureSide limits a side to whole numbers from 100 to 2400, so the cast to int loses
        // nothing.
        view.width = static_cast<int>(strictNumber(width, kPictureSide));
        view.height = static_cast<int>(strictNumber(height, kPictureSide));
    }
    checkDrawingOptions(r.drawing);
    // The contact comes in with the shared drawing options; it is refused here rather than
    // silently left out of the picture.
    if (!r.drawing.contact.empty()) {
        throw UsageError("--contact: a block shows no structure contours");
    }
    // Must come before anything is written, so that an output name that is also one of the inputs
    // is refused while that file is still whole.
    refuseOutputOverInput(r.out, drawingInputs(r.sheet, r.drawing));
    std::optional<PreparedDrawing> prepared = prepareDrawing(r.sheet, r.drawing, out, err);
    if (!prepared) {
        return kBadInput;
    }
    PreparedDrawing& drawing = *prepared;
    try {
        const handouts::BlockPicture block =
            handouts::drawBlock(handouts::blockScene(*drawing.pageSheet, drawing.choice), view);
        if (extension == ".png") {
            ui::savePng(block.picture, r.out);
            return kSuccess;
        }
        // The page is also given the sheet's code and place name as one text, which the PNG branch
        // does not use.
        const handouts::Page page = handouts::blockPage(
            block, view, drawing.pageSheet->code + " " + drawing.pageSheet->placeName, drawing.say);
        // The PDF or SVG bytes are complete before the write begins, so a failure while making
        // them leaves a file already at r.out as it was. pdfBytes takes a list of pages, here just
        // one.
        sheet::writeFileAtomically(
            r.out, extension == ".pdf" ? handouts::pdfBytes({page}) : handouts::svgBytes(page),
            sheet::Durability::unflushed);
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    return kSuccess;
}

}  // namespace memtool
