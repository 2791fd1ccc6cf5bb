#include "Form1.h"

namespace viewer {

ui::Canvas& Form1::ensureSectionWindow() {
    if (!sectionPicture_) {
        sectionPicture_.emplace(params_.sectionPictureWidth, params_.sectionPictureHeight,
                                ui::kWhite);
    }
    return *sectionPicture_;
}

void Form1::prof() {}
void Form1::profsa() {}
void Form1::profup() {}
void Form1::cansel1() {}
void Form1::form2Command1Click() {}
void Form1::form2Command3Click() {}
void Form1::form2Closed() {
    sectionPicture_.reset();
}

}  // namespace viewer
