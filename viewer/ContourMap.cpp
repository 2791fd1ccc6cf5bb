#include "Form1.h"

namespace viewer {

void Form1::contoursb() {}

}  // namespace viewer
