/*
 * Times drawing a section and tracing a dipping plane's outcrop on the sample sheet. Each
 * benchmark loads its own viewer and sets the form's state directly before the loop. The loop
 * calls the form's methods and hands the picture data to DoNotOptimize.
 */
#include <benchmark/benchmark.h>

#include "ui/ScriptedWindow.h"
#include "viewer/Form1.h"
#include "viewer/ViewerLayout.h"

namespace {

struct LoadedViewer {
    LoadedViewer()
        : window({viewer::mainWindowLayout(viewer::tolmarParams),
                  viewer::sectionWindowLayout(viewer::tolmarParams)}),
          form(viewer::tolmarParams, window) {
        form.load();
        // Both answers are queued before the click, because fopenClick takes them while it runs.
        window.openDialogAnswers.push_back(TOLMAR_SAMPLES "/5238/523877.mem");
        window.messageAnswers.push_back(ui::kOk);
        form.fopenClick();
    }
    // A plane through the middle of the sheet dipping 30 degrees to the south-east.
    void definePlane() {
        viewer::ViewerState& s = form.state();
        s.refX = 200;
        s.refY = 200;
        s.dipAngle = 30;
        // In radians, unlike the dip angle: 2.36 is about 135 degrees clockwise from north.
        s.dipAzimuth = 2.36;
        s.outcropStage = 5;
    }
    // Declared before form, whose constructor takes it, since members are initialised in
    // declaration order.
    ui::ScriptedWindow window;
    viewer::Form1 form;
};

void BM_SectionCornerToCorner(benchmark::State& state) {
    LoadedViewer viewer;
    viewer::ViewerState& s = viewer.form.state();
    s.pressX = 0;
    s.pressY = 0;
    s.releaseX = 400;
    s.releaseY = 400;
    for (auto _ : state) {
        viewer.form.prof();
        benchmark::DoNotOptimize(viewer.form.sectionPicture()->data());
    }
}
BENCHMARK(BM_SectionCornerToCorner)->Unit(benchmark::kMicrosecond);

// Bars hundreds of millions of pixels high: the cost of the part that is off the picture.
void BM_SectionExaggeratedMillionFold(benchmark::State& state) {
    LoadedViewer viewer;
    viewer::ViewerState& s = viewer.form.state();
    s.pressX = 0;
    s.pressY = 0;
    s.releaseX = 400;
    s.releaseY = 400;
    s.exaggeration = 1e6f;
    // The state holds the scale apart from the exaggeration, so both are set: at 1e6 a pixel spans
    // a millionth of the usual metres.
    s.metresPerPixel = viewer::tolmarParams.sectionMetresPerPixel / s.exaggeration;
    for (auto _ : state) {
        viewer.form.prof();
        benchmark::DoNotOptimize(viewer.form.sectionPicture()->data());
    }
}
BENCHMARK(BM_SectionExaggeratedMillionFold)->Unit(benchmark::kMicrosecond);

void BM_OutcropTrace(benchmark::State& state) {
    LoadedViewer viewer;
    viewer.definePlane();
    for (auto _ : state) {
        viewer.form.flatf();
        benchmark::DoNotOptimize(viewer.form.map().data());
    }
}
BENCHMARK(BM_OutcropTrace)->Unit(benchmark::kMicrosecond);

void BM_OutcropTraceCancel(benchmark::State& state) {
    LoadedViewer viewer;
    viewer.definePlane();
    for (auto _ : state) {
        // Drawing is left untimed, but each pass repeats it so that the click has a fresh trace to
        // cancel.
        state.PauseTiming();
        viewer.form.flatf();
        state.ResumeTiming();
        viewer.form.command1Click();
        benchmark::DoNotOptimize(viewer.form.map().data());
    }
}
BENCHMARK(BM_OutcropTraceCancel)->Unit(benchmark::kMicrosecond);

}  // namespace
