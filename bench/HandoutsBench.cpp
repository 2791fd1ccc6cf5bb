// A map page and a block diagram beside the drawing of the map alone: each reports its time as a
// ratio to the window's map drawing (maps::planPicture of the same sheet), measured in the same
// run, as `x_map`.

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "geology/Plane.h"
#include "handouts/BedsMap.h"
#include "handouts/BlockDiagram.h"
#include "handouts/MapPage.h"
#include "handouts/PageWriter.h"
#include "maps/PlanPicture.h"
#include "sheet/ViewerSheet.h"

namespace {

// Members are initialised in the order they are declared. page reads sheet and frame, and beds
// reads sheet, plane and frame, so those three have to stay above their users.
struct Sample {
    std::unique_ptr<sheet::ViewerSheet> sheet =
        sheet::readViewerSheet(TOLMAR_SAMPLES "/5238/523877.mem");
    geology::GridFrame frame = geology::GridFrame::placed([](double x, double y) {
        return geology::FramePoint{56.9 * x, -46.2 * y};
    });
    // The 56.9 and 46.2 repeat the factors in frame, so a change to one place needs the other.
    handouts::PageSheet page{sheet->elevation,
                             "523877",
                             sheet->header.placeName,
                             frame,
                             std::nullopt,
                             56.9,
                             46.2,
                             false};
    // The point is where frame puts (100, 100): 56.9 * 100 = 5690 and -46.2 * 100 = -4620.
    geology::Plane plane = geology::Plane::ofAttitude({5690, -4620}, 800, 108, 30);
    handouts::BedsMap beds{sheet->elevation,
                           plane,
                           frame,
                           {{40, 60, 80}, geology::BedSequence::Way::upward},
                           {},
                           [](const char* s) { return std::string(s); }};
};

// Made at the first call and then shared, so the sheet is read once however many benchmarks run.
const Sample& sample() {
    static const Sample made;
    return made;
}

// Seconds a call of `work`, the median of a few rounds of several calls.
double secondsOf(const std::function<void()>& work) {
    // Five rounds of five calls, 25 in all. After sorting, index 5 / 2 = 2 is the middle round, so
    // one or two slow rounds do not move the result.
    std::vector<double> rounds;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < 5; ++k) {
            work();
        }
        // The divisor is the inner loop's count; the two have to change together.
        rounds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 5);
    }
    std::sort(rounds.begin(), rounds.end());
    return rounds[rounds.size() / 2];
}

// The benchmarks here call this first, so the first one to run also makes the sample inside the
// timed work. That cost falls in a single round, which the median leaves out.
double mapAlone(maps::Plan plan, std::int16_t interval) {
    return secondsOf([&] {
        benchmark::DoNotOptimize(
            maps::planPicture(sample().sheet->elevation, plan, interval).data());
    });
}

// The ratio comes from a separate secondsOf run after the loop, so both sides of it are measured
// the same way. With work at 0.030 s and limit at 0.010 s, x_map is 3.
void report(benchmark::State& state, double limit, const std::function<void()>& work) {
    for (auto _ : state) {
        work();
    }
    state.counters["x_map"] = secondsOf(work) / limit;
}

// The date is fixed, so the page's text does not change from day to day.
handouts::PageOptions pageOptions() {
    handouts::PageOptions options;
    options.paper = handouts::Paper::a3;
    options.date = "2025-01-01";
    options.say = [](const char* s) { return std::string(s); };
    return options;
}

void BM_PageOfContours(benchmark::State& state) {
    // Measured before the loop in report starts, so it adds nothing to the benchmark's own time.
    const double limit = mapAlone(maps::Plan::contour, 20);
    report(state, limit, [] {
        const handouts::MapChoice choice{handouts::Drawing::contour, 20, nullptr, false};
        benchmark::DoNotOptimize(
            handouts::pdfBytes({handouts::mapPage(sample().page, choice, pageOptions())}).size());
    });
}
BENCHMARK(BM_PageOfContours)->Unit(benchmark::kMillisecond);

void BM_PageOfBedsWithSection(benchmark::State& state) {
    const double limit = mapAlone(maps::Plan::contour, 20);
    report(state, limit, [] {
        // The choice holds a pointer to the beds, which is sound because the shared sample lives
        // until the program ends.
        const handouts::MapChoice choice{handouts::Drawing::geology, 20, &sample().beds, true};
        handouts::PageOptions options = pageOptions();
        options.section = profiles::GroundLine{10, 100, 190, 110};
        benchmark::DoNotOptimize(
            handouts::pdfBytes({handouts::mapPage(sample().page, choice, options)}).size());
    });
}
BENCHMARK(BM_PageOfBedsWithSection)->Unit(benchmark::kMillisecond);

void BM_BlockOfTint1000x800(benchmark::State& state) {
    const double limit = mapAlone(maps::Plan::tint, 4);
    report(state, limit, [] {
        const handouts::MapChoice choice{handouts::Drawing::tint, 4, nullptr, false};
        benchmark::DoNotOptimize(
            handouts::drawBlock(handouts::blockScene(sample().page, choice), {}).picture.data());
    });
}
BENCHMARK(BM_BlockOfTint1000x800)->Unit(benchmark::kMillisecond);

// The beds are drawn at 20 but measured against the tint map at 4, as in BM_BlockOfTint1000x800,
// so the two blocks' ratios have the same base and can be compared.
void BM_BlockOfBeds1000x800(benchmark::State& state) {
    const double limit = mapAlone(maps::Plan::tint, 4);
    report(state, limit, [] {
        const handouts::MapChoice choice{handouts::Drawing::geology, 20, &sample().beds, false};
        benchmark::DoNotOptimize(
            handouts::drawBlock(handouts::blockScene(sample().page, choice), {}).picture.data());
    });
}
BENCHMARK(BM_BlockOfBeds1000x800)->Unit(benchmark::kMillisecond);

}  // namespace
