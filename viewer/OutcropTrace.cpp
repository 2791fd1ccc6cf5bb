#include "Form1.h"

namespace viewer {

void Form1::flatf() {}
void Form1::command1Click() {}

}  // namespace viewer
