#pragma once

#include <optional>

#include "geology/BedSequence.h"
#include "ui/Canvas.h"

namespace viewer {

class Form1;

// 地層: a sequence of beds of given true thicknesses laid on the traced plane, painted on the map
// by bed and drawn in the sections, until the window's 取り消し or another tool removes it.
class BedsTool {
  public:
    explicit BedsTool(Form1& form) : form_(form) {}

    // Asks the thicknesses and the way from the plane, then lays the sequence.
    void click();
    // Puts the map back as it was before the sequence was laid, and forgets the sequence.
    void remove();
    // A plan drawing has painted over the beds: the sequence stays for the sections, until the
    // cancel, but there is no map under it to put back.
    void forgetMapUnderBeds() { mapUnderBeds_.reset(); }
    // The sheet it lay on is gone.
    void forget() {
        mapUnderBeds_.reset();
        beds_ = {};
    }

    const geology::BedSequence& sequence() const { return beds_; }
    bool laid() const { return !beds_.thicknesses.empty(); }

  private:
    void lay();

    Form1& form_;
    geology::BedSequence beds_;
    // The map as it was before the sequence was painted on it, while the sequence shows.
    std::optional<ui::Canvas> mapUnderBeds_;
};

}  // namespace viewer
