#include "Form1.h"

namespace viewer {

void Form1::profileClick() {}
void Form1::sectionToolDown(int, float, float) {}
void Form1::sectionToolMove(int, float, float) {}
void Form1::sectionToolUp(int, float, float) {}

}  // namespace viewer
