#include "memtool/ConvertCommand.h"

#include <optional>

#include "convert/Conversion.h"
#include "convert/ConvertError.h"
#include "convert/SheetFile.h"
#include "geo/DatumSidecar.h"
#include "memtool/CliSupport.h"
#include "memtool/FailureLine.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutputGuard.h"
#include "memtool/Progress.h"

namespace memtool {

namespace {

// The conversion told on the command line: a line on `out` for each sheet written, what went
// wrong on `err`, and a progress bar once the sheets are known.
class ConversionLines : public convert::ConversionReport {
  public:
    ConversionLines(const std::vector<std::filesystem::path>& inputs, std::ostream& out,
                    std::ostream& err)
        : inputs_(inputs), out_(out), err_(err) {}

    // Every file to write is known before the first is written: none may replace an input.
    void sheetsPlanned(const std::vector<std::filesystem::path>& targets) override {
        for (const std::filesystem::path& target : targets) {
            refuseOutputOverInput({target, {geo::datumSidecarOf(target)}}, inputs_);
        }
        progress_.emplace(targets.size());
    }

    void sheetDone(const convert::SheetOutcome& sheet) override {
        if (sheet.failure) {
            err_ << failureLine(*sheet.failure);
            allWritten_ = false;
        } else {
            out_ << sheet.written.string() << "  datum " << sheet.datum << ", "
                 << sheet.cellsWithoutData << " of 40000 cells without data\n";
            if (!sheet.missingParts.empty()) {
                err_ << "memtool: " << sheet.sheet.code() << ": no file covers "
                     << sheet.missingParts.size() << " part(s):";
                for (const std::string& part : sheet.missingParts) {
                    err_ << " " << part;
                }
                err_ << "; their cells are written as -9999\n";
            }
        }
        progress_->advance();
    }

    // The bar is taken off before what ends the conversion is said.
    void finish() { progress_.reset(); }

    bool allWritten() const { return allWritten_; }

  private:
    const std::vector<std::filesystem::path>& inputs_;
    std::ostream& out_;
    std::ostream& err_;
    std::optional<Progress> progress_;
    bool allWritten_ = true;
};

}  // namespace

int convertSheets(const ConvertRequest& request, std::ostream& out, std::ostream& err) {
    convert::ConversionRequest conversion;
    conversion.inputs.assign(request.inputs.begin(), request.inputs.end());
    conversion.outDir = request.outDir;
    conversion.name = request.name;
    conversion.jobs = request.jobs;
    if (!request.at.empty()) {
        auto [x, y] = parsePoint(request.at, "--at", kOverviewPositions);
        conversion.window = enlargement::windowCornerAt(x, y);
    }
    // A name no sheet can hold is a mistake of the command line, told before anything is read.
    try {
        convert::checkPlaceName(request.name);
    } catch (const convert::ConvertError& wrong) {
        throw UsageError(wrong.what());
    }
    ConversionLines lines(conversion.inputs, out, err);
    try {
        convert::convertDownloads(conversion, lines);
    } catch (const convert::ConvertError& failure) {
        lines.finish();
        err << failureLine(failure.what());
        return kBadInput;
    }
    lines.finish();
    return lines.allWritten() ? kSuccess : kBadInput;
}

}  // namespace memtool
