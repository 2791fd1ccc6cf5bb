#include "Form1.h"

namespace viewer {

void Form1::newfilesave() {}
void Form1::exitClick() {}

}  // namespace viewer
