#pragma once

#include "geology/GridFrame.h"
#include "sheet/CellGrid.h"

namespace geology {

// A geological plane in a flat frame on the ground. It passes through a reference point at a
// reference height and falls by the tangent of its dip a metre in its dip direction.
//
// The height is worked out as the outcrop tool works it, from three factors: the north-south and
// east-west falls and the cosine of the dip they are divided by. How the factors are made from
// the angles is the constructor's rule.
class Plane {
  public:
    // The outcrop tool's plane: the dip direction in the tool's radians and its fixed decimals
    // (geology/AttitudeNotation.h), the dip in whole degrees, and a vertical plane made merely very
    // steep, its cosine taken as 0.001.
    static Plane ofOutcropTool(FramePoint reference, double refHeight, double dipAzimuth,
                               int dipAngle);
    // A plane of any attitude with exact angles: the dip direction in degrees clockwise from the
    // frame's north, the dip in degrees from 0 to 90.
    static Plane ofAttitude(FramePoint reference, double refHeight, double dipAzimuthDegrees,
                            double dipDegrees);

    double heightAt(FramePoint p) const {
        return (p.north - reference_.north) * rowFactor_ / cosDipFactor_ +
               (reference_.east - p.east) * colFactor_ / cosDipFactor_ + refHeight_;
    }

    FramePoint reference() const { return reference_; }
    double refHeight() const { return refHeight_; }
    double rowFactor() const { return rowFactor_; }
    double colFactor() const { return colFactor_; }
    double cosDipFactor() const { return cosDipFactor_; }
    // The attitude the plane was made with, in degrees: dip direction clockwise from the
    // frame's north, 0 to 360 (what it was given for a level plane), and dip.
    double dipAzimuthDegrees() const { return dipAzimuthDegrees_; }
    double dipDegrees() const { return dipDegrees_; }

  private:
    FramePoint reference_{0, 0};
    double refHeight_ = 0;
    double rowFactor_ = 0;
    double colFactor_ = 0;
    double cosDipFactor_ = 1;
    double dipAzimuthDegrees_ = 0;
    double dipDegrees_ = 0;
};

// The plane's height above every cell of the sheet, columns and rows 1 to 200, the cells standing
// where the frame puts them; the rest of the grid is left as it is.
template <int Size>
void fillPlaneHeights(const Plane& plane, const GridFrame& frame,
                      sheet::CellGrid<double, Size>& heights) {
    for (int column = 1; column <= 200; ++column) {
        for (int row = 1; row <= 200; ++row) {
            heights.set(column, row, plane.heightAt(frame.cell(column, row)));
        }
    }
}

}  // namespace geology
