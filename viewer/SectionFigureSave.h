#pragma once

#include "geo/SectionFigure.h"

namespace viewer {

class Form1;

// The section window's saves: 画像保存 writes its picture as BMP or PNG, SVG保存 the section as a
// figure for a report.
class SectionFigureSave {
  public:
    explicit SectionFigureSave(Form1& form) : form_(form) {}

    void savePicture();
    void saveFigure();
    // The section last drawn as a figure's profile: its samples, the plane's heights while a
    // plane is in use, the exaggeration of the section window and the ends of the line, by
    // longitude and latitude where the sheet's place is known.
    geo::SectionProfile profile() const;

  private:
    Form1& form_;
};

}  // namespace viewer
