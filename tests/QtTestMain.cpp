#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <cstdlib>

#include "sheet/AtomicFile.h"

// Widgets need their application before any test builds one.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The windows' saves refuse a FIFO without a reader, as the window programs set them to.
    sheet::refusePipesWithoutReader();
    // The windows keep their history in the user's settings: never the real user's. CTest gives
    // a folder of the build; run by hand, Qt's test folder is used.
    if (!std::getenv("XDG_CONFIG_HOME")) {
        QStandardPaths::setTestModeEnabled(true);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
