#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "enlarger/qt/EnlargerWindow.h"
#include "viewer/qt/ViewerWindow.h"

namespace {

long long windowsOnTheScreen() {
    const auto widgets = QApplication::topLevelWidgets();
    return std::count_if(widgets.begin(), widgets.end(),
                         [](const QWidget* widget) { return widget->isVisible(); });
}

}  // namespace

// A window left on the screen after its program's logic is gone would paint from freed memory
// at the next repaint.
TEST(QtWindowLifetime, TheProgramsWindowsLeaveTheScreenWithTheirLogic) {
    const long long before = windowsOnTheScreen();
    {
        viewer::ViewerWindow tolmar(viewer::tolmarParams);
        enlarger::EnlargerWindow nobex;
        tolmar.show();
        nobex.show();
        EXPECT_EQ(windowsOnTheScreen(), before + 2);
    }
    EXPECT_EQ(windowsOnTheScreen(), before);
}
