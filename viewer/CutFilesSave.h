#pragma once

#include <optional>

#include "cutfiles/ModelLayout.h"
#include "viewer/ViewerParams.h"
#include "viewer/ViewerState.h"

namespace viewer {

class Form1;

// 模型用型紙を保存: the cut files of the model drawing on the map, written into a folder the user
// chooses, at the scale that fits the sheet on A4 and on boards as thick as the interval there.
// The cards are the map's cells at their size on the ground, where the sheet's place is known:
// an enlarged sheet not named as nobex names it is cut on square 10 m cells, and the user is told.
// A plane traced on the map, and the beds laid on it, are drawn on the cards as the map has them.
class CutFilesSave {
  public:
    explicit CutFilesSave(Form1& form) : form_(form) {}

    // The map now shows the model drawing at this interval, or none; the entry follows it.
    void showModel(std::optional<int> interval);
    void click();

  private:
    Form1& form_;
    // The interval of the model drawing the map shows; none while it shows another drawing.
    std::optional<int> modelInterval_;
};

// The sheet in use as the cut files need it: its code, place, elevations and extremes as loaded,
// its cells square as the map draws them.
cutfiles::SheetModel modelCutSheet(const ViewerState& state, const ViewerParams& params);

}  // namespace viewer
