#include "../ViewerMain.h"

int main(int argc, char** argv) {
    return runViewer(argc, argv, "tolmar2", viewer::tolmar2Params);
}
