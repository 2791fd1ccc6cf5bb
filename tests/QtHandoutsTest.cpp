// The handouts in the real windows: 印刷 through Qt's print dialog, printing to a PDF file the
// test reads back, and 立体図 turned by real mouse events and closed as a user closes it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "support/ModalWait.h"
#include "viewer/qt/ViewerWindow.h"

namespace {

namespace fs = std::filesystem;

// Runs the command through the shell and gathers its standard output in blocks of up to 4096 bytes
// until a read returns nothing. The exit status is dropped and a pipe that cannot be opened gives
// an empty string, so a failure shows up as text the caller does not find.
std::string commandOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            text.append(buffer, n);
        }
        pclose(pipe);
    }
    return text;
}

// TOLMAR_SAMPLES is a macro here, joined to the path as adjacent string literals, so the build
// must define it as a quoted string.
const std::string kGotemba = TOLMAR_SAMPLES "/5238/523877.mem";

TEST(QtHandouts, PrintSendsTheMapPageToThePrinterChosen) {
    const fs::path pdf =
        fs::temp_directory_path() /
        ("tolmar-qt-print-" + std::to_string(QApplication::applicationPid()) + ".pdf");
    // Whatever an earlier process with the same id left is removed, so that finding the file later
    // proves this run printed it.
    fs::remove(pdf);
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    window.openNamedSheet(kGotemba);
    // Set up before the action is triggered, since the trigger does not return until the dialog
    // has been answered.
    fixture::whenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        // The dialog's own choice of printing to a file, as a user makes it.
        auto* printers = dialog->findChild<QComboBox*>("printers");
        ASSERT_NE(printers, nullptr);
        const int toFile = printers->findText("PDF", Qt::MatchContains);
        ASSERT_GE(toFile, 0);
        printers->setCurrentIndex(toFile);
        auto* file = dialog->findChild<QLineEdit*>("filename");
        ASSERT_NE(file, nullptr);
        file->setText(QString::fromStdString(pdf.string()));
        dialog->accept();
    });
    window.mainForm().action("print")->trigger();
    ASSERT_TRUE(fs::exists(pdf));
    const std::string info = commandOutput("pdfinfo '" + pdf.string() + "'");
    std::smatch size;
    ASSERT_TRUE(
        std::regex_search(info, size, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")))
        << info;
    // PDF sizes are in points, 72 to the inch of 25.4 mm: 595 points come to 209.9 mm and 842 to
    // 297.0 mm, the sides of an A4 page. Taking the smaller and the larger side lets the page be
    // upright or lying.
    const double width = std::stod(size[1]) * 25.4 / 72, height = std::stod(size[2]) * 25.4 / 72;
    EXPECT_NEAR(std::min(width, height), 210, 0.5);
    EXPECT_NEAR(std::max(width, height), 297, 0.5);
    // The newline right after the 1 keeps a count such as 10 from matching.
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+1\n)")));
    fs::remove(pdf);
}

TEST(QtHandouts, TheBlockWindowTurnsUnderTheMouseAndGoesWhenClosed) {
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    window.openNamedSheet(kGotemba);
    window.mainForm().action("block")->trigger();
    ui::QtForm* block = window.services().form("Form4");
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->isVisible());
    QWidget* picture = block->control("Picture1");
    const QImage before = picture->grab().toImage();
    // The mask drops the alpha byte, leaving the colour alone to compare with white.
    EXPECT_NE(before.pixel(320, 240) & 0xFFFFFF, 0xFFFFFFu);  // the block, in the middle
    QTest::mousePress(picture, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(picture, {180, 100});
    QTest::mouseRelease(picture, Qt::LeftButton, {}, {180, 100});
    // The drag runs 80 pixels to the right with no change in height.
    EXPECT_EQ(qobject_cast<QLineEdit*>(block->control("Text1"))->text().toStdString(),
              "方位 185°　高度 30°");
    EXPECT_NE(picture->grab().toImage(), before);
    block->close();
    QApplication::processEvents();
    // The form and the picture behind it are checked apart, as the services hold the one and the
    // logic the other.
    EXPECT_EQ(window.services().form("Form4"), nullptr);
    EXPECT_EQ(window.logic().blockWindow().picture(), nullptr);
}

}  // namespace
