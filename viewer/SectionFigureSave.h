#pragma once

#include "geo/GroundFrame.h"
#include "geo/SectionFigure.h"

namespace viewer {

class Form1;

// The ends of a section line, map pixels.
struct SectionEnds {
    int fromX, fromY;
    int toX, toY;
};

// The section window's saves: 画像保存 writes its picture as BMP or PNG, SVG保存 the section as a
// figure for a report.
class SectionFigureSave {
  public:
    explicit SectionFigureSave(Form1& form) : form_(form) {}

    void savePicture();
    void saveFigure();
    // The section last drawn as a figure's profile: the window's samples, their distances and
    // the line's bearing on the ground where the sheet's place is known, the plane's heights as
    // traced while a plane is in use, with its attitude on the ground beside the boxes' and the
    // beds laid on it, the exaggeration of the section window and the ends of the line, by
    // latitude and longitude where the sheet's place is known.
    geo::SectionProfile profile() const;

  private:
    // The ends of the section on the screen, which the figure is drawn along.
    SectionEnds ends() const;
    // The plane the window traced on its square cells as the figure states it: on the ground,
    // where the sheet's place is known, beside what the boxes show; with its apparent dip along
    // a line of that bearing in the frame.
    geo::SectionPlane plane(const geo::GroundFrame* ground, double gridBearing) const;

    Form1& form_;
};

}  // namespace viewer
