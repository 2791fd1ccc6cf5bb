/*
 * Turns the documents' heads into an order of work for the sheets. learn() notes for each sheet
 * the highest index of a document that can reach it, readyAfter() gives sheets out as reading
 * passes that index, and doneWith() frees tiles once the sheets they reach are made. reachedBy()
 * is the one rule of reach behind all of it, and readyAfter() has to be called in reading order.
 */
#include "convert/SheetSchedule.h"

#include <algorithm>

namespace convert {

namespace {

// A 50 m cell's centre lies 1.125" inside the sheet's west and east edges and 0.75" inside its
// north and south edges; bilinear sampling takes cells up to 1.5 cells from the point. Cells
// narrower than 0.75" and lower than 0.5" thus never take a neighbour's cells; the limits below
// keep clear of them.
constexpr double kWidestCellWithinSheet = 0.7;
constexpr double kTallestCellWithinSheet = 0.45;

// One direction is enough. A grid of 1125 by 750 cells over a sheet of 450" by 300" has cells of
// 0.4" both ways and stays under both limits.
bool cellsReachBeyondTheSheet(const DemHead& head) {
    return static_cast<double>(head.mesh.widthSeconds()) / head.columns >= kWidestCellWithinSheet ||
           static_cast<double>(head.mesh.heightSeconds()) / head.rows >= kTallestCellWithinSheet;
}

}  // namespace

SheetSchedule::SheetSchedule(const std::vector<std::optional<DemHead>>& heads,
                             bool samplesBeyondEdges)
    : samplesBeyondEdges_(samplesBeyondEdges), documents_(heads.size()) {
    for (std::size_t index = 0; index < heads.size(); ++index) {
        if (heads[index]) {
            learn(index, *heads[index]);
        } else {
            lastUnknown_ = index;
        }
    }
}

std::vector<Mesh> SheetSchedule::reachedBy(const Mesh& sheet) const {
    std::vector<Mesh> reached{sheet};
    if (reaching_.contains(sheet)) {
        for (int row = -1; row <= 1; ++row) {
            for (int column = -1; column <= 1; ++column) {
                if (row != 0 || column != 0) {
                    reached.push_back(
                        {Mesh::Level::Second, sheet.row + row, sheet.column + column});
                }
            }
        }
    }
    return reached;
}

void SheetSchedule::learn(std::size_t index, const DemHead& head) {
    const Mesh sheet = head.mesh.sheet();
    sheets_.insert(sheet);
    if (samplesBeyondEdges_ || cellsReachBeyondTheSheet(head)) {
        // Has to come before reachedBy() below, which would otherwise leave out the neighbours
        // this document reaches.
        reaching_.insert(sheet);
    }
    for (const Mesh& reached : reachedBy(sheet)) {
        std::size_t& last = lastNeeded_[reached];
        last = std::max(last, index);
    }
}

std::vector<Mesh> SheetSchedule::readyAfter(std::size_t index, const DemHead& head) {
    // A head still unknown could add a sheet or postpone one, so nothing is given before it
    // arrives. With heads missing for documents 1 and 4, documents 0 to 3 give nothing and 4 gives
    // what waited for any of 0 to 4.
    if (lastUnknown_ && index <= *lastUnknown_) {
        learn(index, head);
        if (index < *lastUnknown_) {
            return {};
        }
    }
    if (!waitingKnown_) {
        // lastNeeded_ also has neighbours that no document covers; going through sheets_ keeps
        // them from being given out.
        for (const Mesh& sheet : sheets_) {
            waiting_.emplace(lastNeeded_[sheet], sheet);
        }
        waitingKnown_ = true;
    }
    std::vector<Mesh> ready;
    auto end = index + 1 == documents_ ? waiting_.end() : waiting_.upper_bound(index);
    for (auto it = waiting_.begin(); it != end; ++it) {
        ready.push_back(it->second);
    }
    waiting_.erase(waiting_.begin(), end);
    std::sort(ready.begin(), ready.end());
    return ready;
}

// Asks reachedBy() backwards: tiles reach one sheet at most, so the holders are among these nine.
std::vector<Mesh> SheetSchedule::readFrom(const Mesh& sheet) const {
    std::vector<Mesh> holders;
    for (int row = -1; row <= 1; ++row) {
        for (int column = -1; column <= 1; ++column) {
            const Mesh holder{Mesh::Level::Second, sheet.row + row, sheet.column + column};
            const std::vector<Mesh> reached = reachedBy(holder);
            if (std::find(reached.begin(), reached.end(), sheet) != reached.end()) {
                holders.push_back(holder);
            }
        }
    }
    return holders;
}

std::vector<Mesh> SheetSchedule::doneWith(const Mesh& sheet) {
    made_.insert(sheet);
    std::vector<Mesh> done;
    // Only the sheet itself and the neighbours whose tiles may reach into it can be freed by it.
    for (int row = -1; row <= 1; ++row) {
        for (int column = -1; column <= 1; ++column) {
            const Mesh holder{Mesh::Level::Second, sheet.row + row, sheet.column + column};
            if (!made_.contains(holder) || released_.contains(holder)) {
                continue;
            }
            const std::vector<Mesh> reached = reachedBy(holder);
            // Neighbours no document covers are not waited for. If A reaches B and both are
            // covered, making A first frees nothing; making B then frees A.
            if (std::all_of(reached.begin(), reached.end(), [&](const Mesh& other) {
                    return made_.contains(other) || !sheets_.contains(other);
                })) {
                released_.insert(holder);
                done.push_back(holder);
            }
        }
    }
    return done;
}

}  // namespace convert
