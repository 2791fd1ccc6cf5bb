/*
 * Starts the shared viewer with the parameters for nobex's 10 m sheets.
 */
#include "../ViewerMain.h"

int main(int argc, char** argv) {
    return runViewer(argc, argv, "tolmar2", "Viewer of 10 m sheets enlarged by nobex",
                     viewer::tolmar2Params);
}
