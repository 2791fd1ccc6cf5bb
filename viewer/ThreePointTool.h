#pragma once

#include <array>
#include <cstdint>

#include "geology/Plane.h"

namespace viewer {

class Form1;

// 三点法: the plane through three clicked points of one contact, each at the ground's elevation or
// at one the user states, traced as the outcrop tool traces its plane.
class ThreePointTool {
  public:
    explicit ThreePointTool(Form1& form) : form_(form) {}

    // The tool is chosen: the clicks start again from the first.
    void start();
    // A click on the map, at the position the readout clamped.
    void mouseUp(float x, float y);
    // Removes the crosses of the clicks so far, which another tool would leave behind.
    void dropClicks();
    // A plan drawing has painted over the crosses: the clicks start again.
    void forgetClicks() { count_ = 0; }

    int clickCount() const { return count_; }

  private:
    void trace(const geology::Plane& plane);

    Form1& form_;
    // The clicks so far, in map pixels, and the elevations taken for them.
    int count_ = 0;
    std::array<std::int16_t, 3> x_{};
    std::array<std::int16_t, 3> y_{};
    std::array<double, 3> elevation_{};
};

}  // namespace viewer
