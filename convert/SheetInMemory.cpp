#include "convert/SheetInMemory.h"

#include "convert/ConvertError.h"

namespace convert {

namespace {

// The user declined every sheet: the conversion ends there, before any document is read whole.
struct Declined {};

class ChosenSheet : public ConversionReport {
  public:
    explicit ChosenSheet(const SheetChoice& choose) : choose_(choose) {}

    // A request without a folder plans each sheet at <first four digits>/<code>.mem.
    void sheetsPlanned(const std::vector<std::filesystem::path>& targets) override {
        std::vector<Mesh> sheets;
        for (const std::filesystem::path& target : targets) {
            sheets.push_back(*parseMesh(target.stem().string()));
        }
        // Inputs that cover no sheet go on to the conversion's own word on why.
        if (sheets.empty()) {
            return;
        }
        const std::optional<std::size_t> chosen = choose_(sheets);
        if (!chosen || *chosen >= sheets.size()) {
            throw Declined{};
        }
        chosen_ = sheets[*chosen];
    }

    void sheetDone(const SheetOutcome& outcome) override {
        if (outcome.sheet == chosen_) {
            made_ = outcome;
        }
    }

    std::optional<SheetOutcome>& made() { return made_; }

  private:
    const SheetChoice& choose_;
    Mesh chosen_;
    std::optional<SheetOutcome> made_;
};

}  // namespace

std::optional<SheetOutcome> convertSheetInMemory(const std::vector<std::filesystem::path>& inputs,
                                                 const SheetChoice& choose) {
    ConversionRequest request;
    request.inputs = inputs;
    request.keepInMemory = true;
    ChosenSheet report(choose);
    try {
        convertDownloads(request, report);
    } catch (const Declined&) {
        return std::nullopt;
    }
    std::optional<SheetOutcome>& made = report.made();
    if (made && made->failure) {
        throw ConvertError(*made->failure);
    }
    return std::move(made);
}

}  // namespace convert
