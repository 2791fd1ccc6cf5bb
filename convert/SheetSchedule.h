#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "convert/DemReader.h"
#include "convert/Mesh.h"

namespace convert {

// When each sheet of a batch can be made and when its tiles can go, so that a batch holds the
// tiles of the sheets it waits on rather than all of them. The documents' heads, read before any
// document is read whole, say which sheet each covers: a sheet is ready once every document that
// can reach into it has been read, and a sheet's tiles are dropped once it and every sheet they
// reach into have been made.
//
// A tile reaches into the neighbouring sheets only when the sheets sample beyond their own edges
// (10 m sheets, whose windows at 0 lie partly in the next sheet) or when its cells are so large
// that a 50 m cell's centre, half a cell inside the sheet, takes neighbours from beyond the edge.
class SheetSchedule {
  public:
    // The heads in reading order; nothing for a document whose head could not be read, which then
    // every sheet waits for.
    SheetSchedule(const std::vector<std::optional<DemHead>>& heads, bool samplesBeyondEdges);

    // The sheets known so far, in code order.
    const std::set<Mesh>& sheets() const { return sheets_; }

    // Document `index` has been read whole and found to cover `head`: the sheets no later document
    // changes, in code order, each given once. After the last document every sheet has been given.
    std::vector<Mesh> readyAfter(std::size_t index, const DemHead& head);

    // The sheets whose tiles making `sheet` may read: itself and the neighbours whose tiles reach
    // into it.
    std::vector<Mesh> readFrom(const Mesh& sheet) const;

    // `sheet` has been made: the sheets whose tiles no sheet still to be made needs, each given
    // once.
    std::vector<Mesh> doneWith(const Mesh& sheet);

  private:
    void learn(std::size_t index, const DemHead& head);
    std::vector<Mesh> reachedBy(const Mesh& sheet) const;  // itself first

    bool samplesBeyondEdges_;
    std::size_t documents_;
    std::optional<std::size_t> lastUnknown_;
    std::set<Mesh> sheets_;
    std::set<Mesh> reaching_;                   // sheets with a tile that reaches the neighbours
    std::map<Mesh, std::size_t> lastNeeded_;    // the last document each sheet waits for
    std::multimap<std::size_t, Mesh> waiting_;  // by that document, once every head is known
    bool waitingKnown_ = false;
    std::set<Mesh> made_;
    std::set<Mesh> released_;
};

}  // namespace convert
