#pragma once

#include <optional>

#include "viewer/ViewerState.h"

namespace viewer {

// The bed of the sequence laid on the traced plane that the ground of cell (column, row) lies
// in; none for a cell without data, outside the sequence, or while no sequence is laid.
std::optional<int> bedOfCell(const ViewerState& s, int column, int row);

}  // namespace viewer
