#include "memtool/HeadlessViewer.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "memtool/CliSupport.h"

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

namespace {

constexpr float kMapEdge = 400;

// A point on the map at the azimuth from the reference point, as near as 20 pixels as the map
// allows; nothing when the map ends at the reference point in that direction.
std::optional<std::pair<float, float>> pointTowards(int refX, int refY, double azimuthDegrees) {
    const double a = azimuthDegrees * std::numbers::pi / 180;
    const double dx = std::sin(a), dy = -std::cos(a);
    double reach = 20;
    auto limit = [&](double from, double step) {
        if (step > 1e-12) {
            reach = std::min(reach, (kMapEdge - from) / step);
        } else if (step < -1e-12) {
            reach = std::min(reach, from / -step);
        }
    };
    limit(refX, dx);
    limit(refY, dy);
    if (reach < 0.01) {
        return std::nullopt;
    }
    return std::pair{static_cast<float>(refX + reach * dx), static_cast<float>(refY + reach * dy)};
}

}  // namespace

void HeadlessViewer::tracePlane(float x, float y, const PlaneInNumbers& plane) {
    const viewer::ViewerState& s = form_.state();
    form_.outcorpClick();
    form_.picture1MouseDown(1, x, y);
    form_.picture1MouseMove(1, x, y);
    form_.picture1MouseUp(1, x, y);

    // The strike line points either way along the strike; the way given is the one its text
    // names, unless the map ends there.
    auto strikePoint = pointTowards(s.refX, s.refY, plane.strikeAzimuth);
    if (!strikePoint) {
        strikePoint = pointTowards(s.refX, s.refY, plane.strikeAzimuth + 180);
    }
    auto dipPoint = pointTowards(s.refX, s.refY, plane.dipAzimuth);
    if (!strikePoint || !dipPoint) {
        throw UsageError("--at " + std::to_string(s.refX) + "," + std::to_string(s.refY) +
                         ": the map ends there on the side the plane dips to, where the window "
                         "takes the click");
    }
    form_.picture1MouseMove(0, strikePoint->first, strikePoint->second);
    form_.picture1MouseDown(1, strikePoint->first, strikePoint->second);
    form_.picture1MouseUp(1, strikePoint->first, strikePoint->second);
    form_.picture1MouseDown(1, dipPoint->first, dipPoint->second);
    form_.picture1MouseUp(1, dipPoint->first, dipPoint->second);

    // Row 50 is level, and each row below it a degree more.
    const float dipRow = 50.0f + static_cast<float>(plane.dipAngle);
    form_.picture1MouseDown(1, s.refX, dipRow);
    form_.picture1MouseMove(1, s.refX, dipRow);
    form_.picture1MouseUp(1, s.refX, dipRow);
}

void HeadlessViewer::traceThreePoints(const std::vector<ContactClick>& clicks) {
    form_.threePointClick();
    for (const ContactClick& click : clicks) {
        window_.messages.clear();
        window_.inputAnswers = {click.elevation};
        window_.messageAnswers = {ui::kOk};
        form_.picture1MouseDown(1, click.x, click.y);
        form_.picture1MouseUp(1, click.x, click.y);
        if (!window_.messages.empty()) {
            throw UsageError("--three-points: " + window_.messages.back().text);
        }
    }
}

void HeadlessViewer::layBeds(const std::string& thicknesses, bool upward) {
    window_.messages.clear();
    window_.inputAnswers = {thicknesses};
    window_.messageAnswers = {upward ? ui::kYes : ui::kNo};
    form_.bedsClick();
    for (const auto& message : window_.messages) {
        if (message.buttons == ui::MessageButtons::ok) {
            throw UsageError("--beds: " + message.text);
        }
    }
}

}  // namespace memtool
