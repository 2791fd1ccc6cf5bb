/*
 * Sets up the main window's controls and carries a plan drawing from its menu entry to the map. A
 * menu handler stores the kind of plan, fills the table of intervals and opens the interval dialog
 * through kankaku. The dialog's buttons move an index through that table, and its OK runs ok,
 * which picks the drawing by the stored kind. The kind, index and value are shared through the
 * viewer state.
 */
#include "viewer/Form1.h"

#include "maps/IntervalTables.h"
#include "wording/Translation.h"

#include <string>

namespace viewer {

namespace {

// Entries and menus that need a sheet: disabled at start, enabled by the first load.
constexpr std::array kSheetCommands = {
    "savefile", "drow",       "contour", "model",   "profile", "outcorp", "picturedrow",
    "shot",     "threepoint", "geomap",  "savepng", "savepdf", "print",   "block"};
constexpr std::array kDirectionButtons = {"Command2", "Command3", "Command4", "Command5"};

}  // namespace

// The parameters and services are kept by reference, so both must outlive the window.
Form1::Form1(const ViewerParams& params, ui::WindowServices& services)
    : params_(params),
      services_(services),
      state_(std::make_unique<ViewerState>()),
      map_(maps::blankMapPicture()) {}

void Form1::load() {
    for (const char* command : kSheetCommands) {
        services_.setEnabled(command, false);
    }
    // cutsave is not among the sheet commands: it follows the model drawing, not the load of a
    // sheet.
    cutFilesSave_.showModel(std::nullopt);
    for (const char* button : kDirectionButtons) {
        services_.setVisible(button, false);
    }
    services_.setEnabled("savetrace", false);  // until a trace
    // enableSheetCommands leaves this entry and savetrace alone, so loading a sheet does not turn
    // them on.
    services_.setEnabled("beds", false);
    if (!params_.showsGeoReadout) {
        services_.setVisible("Text8", false);
        services_.setVisible("Text9", false);
    }
    // The index counts from 1, so the dialog first offers the second interval of the table.
    state_->intervalIndex = 2;
    for (const char* control : {"Text10", "Text11", "Text12", "Command1", "Text13"}) {
        services_.setVisible(control, false);
    }
    services_.setVisible("ProgressBar1", false);
    state_->metresPerPixel = params_.sectionMetresPerPixel;
    state_->exaggeration = 1.0f;
}

// Repeating this after a later load is harmless, as it only sets the same states again.
void Form1::enableSheetCommands() {
    for (const char* command : kSheetCommands) {
        services_.setEnabled(command, true);
    }
    if (params_.showsNeighbourButtons) {
        for (const char* button : kDirectionButtons) {
            services_.setVisible(button, true);
        }
    }
}

// Shifts the values up by one place: values[0] goes to entry 1 and values[9] to entry 10, matching
// the range that up and down keep the index in.
void Form1::fillIntervalTable(const std::array<std::int16_t, 10>& values) {
    for (std::size_t k = 0; k < values.size(); ++k) {
        state_->intervalTable[k + 1] = values[k];
    }
}

void Form1::drowClick() {
    state_->planKind = kTintMap;
    fillIntervalTable(maps::offeredIntervals(maps::Plan::tint));
    kankaku();
}

void Form1::contourClick() {
    state_->planKind = kContourMap;
    fillIntervalTable(maps::offeredIntervals(maps::Plan::contour));
    kankaku();
}

void Form1::modelClick() {
    state_->planKind = kModelSheets;
    fillIntervalTable(maps::offeredIntervals(maps::Plan::model));
    kankaku();
    map_.setDrawMode(ui::DrawMode::copyPen);
    services_.setText("Text1", wording::fill(wording::translate("viewer", "%1の模型型紙描画中です"),
                                             {state_->placeName}));
}

// The value is looked up afresh each time. The index survives a change of plan, so the same place
// in another table may give another interval.
void Form1::showInterval() {
    state_->intervalValue = state_->intervalTable[static_cast<std::size_t>(state_->intervalIndex)];
    services_.setText("Form3.Text1", std::to_string(state_->intervalValue));
}

void Form1::kankaku() {
    // The dialog is placed at the main window's right edge: a left of 100 and a width of 500 put
    // it at 600.
    int left = services_.windowLeft("Form1") + services_.windowOuterWidth("Form1");
    services_.showWindow("Form3", left);
    intervalDialogOpen_ = true;
    showInterval();
}

void Form1::up() {
    // At either end of the table the index stays put, so a further click shows the same interval
    // again.
    if (state_->intervalIndex < 10) {
        ++state_->intervalIndex;
    }
    showInterval();
}

void Form1::down() {
    if (state_->intervalIndex > 1) {
        --state_->intervalIndex;
    }
    showInterval();
}

void Form1::form3OkClick() {
    // The dialog is closed and its flag cleared before ok starts the drawing, which can take a
    // while.
    services_.closeWindow("Form3");
    intervalDialogOpen_ = false;
    ok();
}

// Closing without OK draws nothing; the chosen index stays for the next time.
void Form1::form3Closed() {
    intervalDialogOpen_ = false;
}

void Form1::removeLaidOnMap() {
    // A geological map drawn over the beds goes first. One drawn before them is still in the
    // picture that beds_.remove puts back, so it has to be taken off afterwards, by the last call.
    if (geoMap_.drawn() && geoMap_.drawnOverBeds()) {
        geoMap_.removeFromMap();
    }
    beds_.remove();
    geoMap_.removeFromMap();
}

void Form1::threePointClick() {
    // Comes before the tool starts, so that its points are not taken on a map still covered by the
    // old plane's layers.
    removeLaidOnMap();
    state_->mouseTool = kThreePointTool;
    threePoint_.start();
}

void Form1::showMessage(const std::string& text) {
    services_.messageBox(text, ui::MessageButtons::ok, false, ui::MessageTitle::none());
}

void Form1::ok() {
    services_.setBusy(true);
    services_.setText("Text1", wording::fill(wording::translate("viewer", "%1の描画作業中です"),
                                             {state_->placeName}));
    // intervalValue must be set by now; showInterval did so when the dialog opened and at each
    // step. An unknown kind draws nothing, and the status and pointer are still put back below.
    switch (state_->planKind) {
        case kTintMap:
            drownew();
            break;
        case kContourMap:
            contoursb();
            break;
        case kModelSheets:
            modelsb();
            break;
        default:
            break;
    }
    services_.setText("Text1", state_->placeName);
    services_.setBusy(false);
}

}  // namespace viewer
