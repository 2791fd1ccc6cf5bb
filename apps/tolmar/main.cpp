/*
 * Starts the shared viewer with the parameters for 50 m sheets.
 */
#include "../ViewerMain.h"

int main(int argc, char** argv) {
    return runViewer(argc, argv, "tolmar", "Viewer of 50 m digital elevation sheets",
                     viewer::tolmarParams);
}
