#include "Form1.h"

namespace viewer {

void Form1::command2Click() {}
void Form1::command3Click() {}
void Form1::command4Click() {}
void Form1::command5Click() {}
void Form1::stepToNeighbour(int) {}

}  // namespace viewer
