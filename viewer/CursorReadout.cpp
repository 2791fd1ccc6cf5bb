#include "Form1.h"

namespace viewer {

void Form1::picture1MouseDown(int, float, float) {}
void Form1::picture1MouseMove(int, float, float) {}
void Form1::picture1MouseUp(int, float, float) {}

}  // namespace viewer
