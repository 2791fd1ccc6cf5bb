/*
 * Declares the page subcommand and runs it, giving a map page or a worksheet with its answer.
 * pageCommand goes from cheap checks to costly work: options and output names, then the prepared
 * drawing, then the pages in memory, and the files last, so a refused request leaves earlier files
 * untouched. Wrong requests are thrown as UsageError, while a drawing that cannot be prepared and
 * a failed write return kBadInput.
 */
#include "memtool/PageCommand.h"

#include <algorithm>
#include <cctype>

#include "handouts/PageWriter.h"
#include "memtool/CliSupport.h"
#include "memtool/DrawingCommandList.h"
#include "memtool/ExitCode.h"
#include "memtool/FailureLine.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutputGuard.h"
#include "sheet/AtomicFile.h"

namespace memtool {

namespace {

// The dot is part of the result, so Map.PDF gives ".pdf" and a name without an extension gives an
// empty text. The lambda takes an unsigned char because std::tolower is undefined for negative
// values, which a plain char of a non-ASCII name can have.
std::string lowerExtension(const std::string& name) {
    std::string extension = std::filesystem::path(name).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// A worksheet written as SVG is two files: the exercise as named, the answer beside it.
std::filesystem::path answerFile(const std::filesystem::path& out) {
    // For example ex.SVG gives ex_answer.SVG in the same folder; the extension keeps the case it
    // was typed in.
    return out.parent_path() / (out.stem().string() + "_answer" + out.extension().string());
}

}  // namespace

CLI::App* addPageCommand(CLI::App& app, PageRequest& r) {
    // The options are bound to the fields of r, so r has to outlive the parsing of the command
    // line.
    CLI::App* page = app.add_subcommand(kPageCommandName.name, kPageCommandName.description);
    page->add_option("SHEET", r.sheet, "the sheet")->required();
    page->add_option("OUT", r.out, "the page (.pdf or .svg)")->required();
    addDrawingOptions(*page, r.drawing);
    page->add_option("--paper", r.paper, "A4 (default) or A3")
        ->check(CLI::IsMember({"A4", "A3", "a4", "a3"}));
    page->add_flag("--landscape", r.landscape, "the paper on its side");
    // The field stays a text so that empty can mean no scale was asked for; pageCommand turns it
    // into a number by the same kScale.
    page->add_option("--scale", r.scale, "1:N (default: the largest round scale that fits)")
        ->transform(strictly(kScale));
    page->add_option("--title", r.title, "the title (default: the place and the drawing)");
    page->add_option("--section", r.section,
                     "FROM TO: the section along this line beneath the map, each end X,Y in map "
                     "pixels or longitude,latitude")
        ->expected(2);
    page->add_flag("--worksheet", r.worksheet,
                   "an exercise (contours, attitude, outcrop points) and its answer, from the "
                   "plane or map file");
    page->add_flag("--structure-contours", r.structureContours,
                   "the lines of equal height at the interval of the plane, or of a map file's "
                   "contact (--contact)");
    return page;
}

int pageCommand(const PageRequest& r, std::ostream& out, std::ostream& err) {
    const std::string extension = lowerExtension(r.out);
    if (extension != ".pdf" && extension != ".svg") {
        throw UsageError(r.out + ": the page's name must end in .pdf or .svg");
    }
    checkDrawingOptions(r.drawing);
    if (!r.drawing.contact.empty() && !r.structureContours) {
        throw UsageError(
            "--contact chooses the contact of --structure-contours, which are not asked for");
    }
    // Only the first kind is looked at, and front() needs the list to hold one. When both flags
    // are given the message names --worksheet.
    if ((r.worksheet || r.structureContours) && r.drawing.kind.front() != "beds" &&
        r.drawing.kind.front() != "geology") {
        throw UsageError(std::string(r.worksheet ? "--worksheet" : "--structure-contours") +
                         " wants a plane (--kind beds) or a map file (--kind geology)");
    }
    // The names run parallel to the pages when SVG is written: outputs[k] receives page k. A PDF
    // holds all its pages in one file, so it needs one name even for a worksheet.
    std::vector<std::filesystem::path> outputs{r.out};
    if (r.worksheet && extension == ".svg") {
        outputs.push_back(answerFile(r.out));
    }
    // The answer's name was derived rather than typed, so it is checked against the inputs as
    // well.
    for (const std::filesystem::path& output : outputs) {
        refuseOutputOverInput(output, drawingInputs(r.sheet, r.drawing));
    }
    std::optional<PreparedDrawing> prepared = prepareDrawing(r.sheet, r.drawing, out, err);
    if (!prepared) {
        return kBadInput;
    }
    PreparedDrawing& drawing = *prepared;
    drawing.choice.structureContours = r.structureContours;
    handouts::PageOptions options;
    // The option admits four spellings, so whatever is not A3 in either case is A4.
    options.paper = r.paper == "A3" || r.paper == "a3" ? handouts::Paper::a3 : handouts::Paper::a4;
    options.landscape = r.landscape;
    if (!r.scale.empty()) {
        options.scale = static_cast<int>(strictNumber(r.scale, kScale));
    }
    options.title = r.title;
    options.date = creditDate();
    options.say = drawing.say;
    if (!r.section.empty()) {
        const auto [fromX, fromY] = sectionEnd(r.section[0], drawing);
        const auto [toX, toY] = sectionEnd(r.section[1], drawing);
        // The ends are compared after sectionEnd has converted them, not as texts, so two
        // spellings of one position are refused too.
        if (fromX == toX && fromY == toY) {
            throw UsageError("--section: the two ends are one point");
        }
        options.section = profiles::GroundLine{fromX, fromY, toX, toY};
    }
    std::vector<handouts::Page> pages;
    try {
        pages = r.worksheet ? handouts::worksheetPages(*drawing.pageSheet, drawing.choice, options)
                            : std::vector<handouts::Page>{
                                  handouts::mapPage(*drawing.pageSheet, drawing.choice, options)};
    } catch (const std::invalid_argument& wrong) {
        // An invalid_argument while the pages are composed counts as a wrong request, not as bad
        // input; other exceptions pass through to the caller.
        throw UsageError(wrong.what());
    }
    try {
        if (extension == ".pdf") {
            sheet::writeFileAtomically(r.out, handouts::pdfBytes(pages),
                                       sheet::Durability::unflushed);
        } else {
            // This needs at least as many names as pages. Each SVG is a write of its own, so when
            // the answer fails the exercise is already in place.
            for (std::size_t k = 0; k < pages.size(); ++k) {
                sheet::writeFileAtomically(outputs[k], handouts::svgBytes(pages[k]),
                                           sheet::Durability::unflushed);
            }
        }
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    return kSuccess;
}

}  // namespace memtool
