#include "../ViewerMain.h"

int main(int argc, char** argv) {
    return runViewer(argc, argv, "tolmar", viewer::tolmarParams);
}
