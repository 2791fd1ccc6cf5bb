#include "Form1.h"

namespace viewer {

void Form1::outcorpClick() {}
void Form1::slant() {}
void Form1::outcropToolDown(int, float, float) {}
void Form1::outcropToolMove(int, float, float) {}
void Form1::outcropToolUp(int, float, float) {}

}  // namespace viewer
