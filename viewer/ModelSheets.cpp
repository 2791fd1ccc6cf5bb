#include "Form1.h"

namespace viewer {

void Form1::modelsb() {}

}  // namespace viewer
