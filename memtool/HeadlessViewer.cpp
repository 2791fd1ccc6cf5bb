#include "HeadlessViewer.h"

#include <stdexcept>

namespace memtool {

HeadlessViewer::HeadlessViewer(const viewer::ViewerParams& params) : form_(params, window_) {
    form_.load();
}

void HeadlessViewer::open(const std::filesystem::path& sheet) {
    window_.messages.clear();
    window_.openDialogAnswers = {sheet.string()};
    window_.messageAnswers = {ui::kOk};
    form_.fopenClick();
    // A load that fails ends with a message that has only an OK button.
    for (const auto& message : window_.messages) {
        if (message.buttons == ui::MessageButtons::ok) {
            throw std::runtime_error(message.text);
        }
    }
}

void HeadlessViewer::draw(Plan plan, std::optional<int> interval) {
    // Every load ends with the tint map at 2 m a step; drawing it again would give the same
    // pixels.
    if (plan == Plan::tint && interval.value_or(2) == 2) {
        return;
    }
    switch (plan) {
        case Plan::tint:
            form_.drowClick();
            break;
        case Plan::contour:
            form_.contourClick();
            break;
        case Plan::model:
            form_.modelClick();
            break;
    }
    const auto& table = form_.state().intervalTable;
    int wanted = interval.value_or(table[static_cast<std::size_t>(form_.state().intervalIndex)]);
    int index = 0;
    for (int k = 1; k <= 10; ++k) {
        if (table[static_cast<std::size_t>(k)] == wanted) {
            index = k;
        }
    }
    if (index == 0) {
        std::string offered;
        for (int k = 1; k <= 10; ++k) {
            offered += " " + std::to_string(table[static_cast<std::size_t>(k)]);
        }
        throw std::invalid_argument("the interval " + std::to_string(wanted) +
                                    " is not offered for this drawing; choose one of" + offered);
    }
    while (form_.state().intervalIndex > index) {
        form_.form3DownClick();
    }
    while (form_.state().intervalIndex < index) {
        form_.form3UpClick();
    }
    form_.form3OkClick();
}

}  // namespace memtool
