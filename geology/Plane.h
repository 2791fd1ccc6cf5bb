#pragma once

#include "sheet/CellGrid.h"

namespace geology {

// How far apart a grid's neighbouring cells lie on the ground, metres.
struct CellSize {
    double eastWest;
    double northSouth;
};

// A geological plane over a sheet's grid of cells. It passes through a reference point of the
// grid at a reference height and falls by the tangent of its dip a metre in its dip direction.
// Points of the grid are in cells, x east and y south of the sheet's north-west corner, where
// cell (column, row) stands at (column, row): the map's pixels halved.
//
// The height is worked out as the outcrop tool works it, from three factors: the north-south
// and east-west falls and the cosine of the dip they are divided by. How the factors are made
// from the angles is the constructor's rule.
class Plane {
  public:
    // The outcrop tool's plane: the dip direction in the tool's radians and its fixed decimals
    // (geology/AttitudeNotation.h), the dip in whole degrees, and a vertical plane made merely very
    // steep, its cosine taken as 0.001.
    static Plane ofOutcropTool(double refColumn, double refRow, double refHeight, double dipAzimuth,
                               int dipAngle, CellSize cell);
    // A plane of any attitude with exact angles: the dip direction in degrees clockwise from grid
    // north, the dip in degrees from 0 to 90.
    static Plane ofAttitude(double refColumn, double refRow, double refHeight,
                            double dipAzimuthDegrees, double dipDegrees, CellSize cell);

    double heightAt(int column, int row) const {
        return (cell_.northSouth * refRow_ - cell_.northSouth * row) * rowFactor_ / cosDipFactor_ +
               (cell_.eastWest * refColumn_ - cell_.eastWest * column) * colFactor_ /
                   cosDipFactor_ +
               refHeight_;
    }

    double refColumn() const { return refColumn_; }
    double refRow() const { return refRow_; }
    double refHeight() const { return refHeight_; }
    CellSize cell() const { return cell_; }
    double rowFactor() const { return rowFactor_; }
    double colFactor() const { return colFactor_; }
    double cosDipFactor() const { return cosDipFactor_; }
    // The attitude the plane was made with, in degrees: dip direction clockwise from grid north,
    // 0 to 360 (what it was given for a level plane), and dip.
    double dipAzimuthDegrees() const { return dipAzimuthDegrees_; }
    double dipDegrees() const { return dipDegrees_; }

  private:
    double refColumn_ = 0;
    double refRow_ = 0;
    double refHeight_ = 0;
    CellSize cell_{0, 0};
    double rowFactor_ = 0;
    double colFactor_ = 0;
    double cosDipFactor_ = 1;
    double dipAzimuthDegrees_ = 0;
    double dipDegrees_ = 0;
};

// The plane's height above every cell of the sheet, columns and rows 1 to 200; the rest of the
// grid is left as it is.
template <int Size>
void fillPlaneHeights(const Plane& plane, sheet::CellGrid<double, Size>& heights) {
    for (int column = 1; column <= 200; ++column) {
        for (int row = 1; row <= 200; ++row) {
            heights.set(column, row, plane.heightAt(column, row));
        }
    }
}

}  // namespace geology
