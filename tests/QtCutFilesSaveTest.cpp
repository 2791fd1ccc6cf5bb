#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "support/CutFileReading.h"
#include "support/ModalScript.h"
#include "viewer/qt/ViewerWindow.h"

using fixture::whenShown;

// The real folder dialog: it chooses folders only, starts beside the sheet, and the cut files
// land in the folder typed into it.
TEST(QtCutFilesSave, TheFolderDialogChoosesWhereTheCutFilesGo) {
    const std::filesystem::path samples = std::getenv("TOLMAR_SAMPLES");
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tolmar-qt-cut-" + std::to_string(QApplication::applicationPid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    std::vector<std::string> texts;
    QTimer boxes;
    boxes.setInterval(20);
    QObject::connect(&boxes, &QTimer::timeout, [&texts] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts.push_back(box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
        }
    });
    boxes.start();
    fixture::answerFileDialog(QString::fromStdString((samples / "5238/523877.mem").string()));
    window.logic().fopenClick();
    window.logic().modelClick();
    window.logic().form3OkClick();

    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(dialog->directory().absolutePath(),
                  QDir(QString::fromStdString((samples / "5238").string())).absolutePath());
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->setText(QString::fromStdString(folder.string()));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    window.logic().cutsaveClick();

    ASSERT_FALSE(texts.empty());
    // 御殿場 from 117 to 1414 m at the dialog's first offer, 20 m: layers 100 m to 1400 m.
    EXPECT_EQ(texts.back(), "66枚の型紙を" + folder.string() + "に保存しました");
    EXPECT_TRUE(std::filesystem::exists(folder / "523877_66.svg"));
    EXPECT_TRUE(std::filesystem::exists(folder / "523877_layers.pdf"));
    std::filesystem::remove_all(folder);
}

// A map file opened through the real file dialog of 地質図, drawn over the model's drawing: the
// cards the real folder dialog sends to a folder carry its contact where it stands at each card's
// height on the window's 50 m square cells.
TEST(QtCutFilesSave, TheCardsOfAMapOpenedInTheWindowCarryItsContact) {
    const std::filesystem::path samples = std::getenv("TOLMAR_SAMPLES");
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tolmar-qt-cut-map-" + std::to_string(QApplication::applicationPid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path map = folder / "dipping.json";
    {
        std::ofstream out(map);
        out << R"({"sheet": ")" << (samples / "5238/523877.mem").string() << R"(",
  "units": [{"name": "Above"}, {"name": "Below"}],
  "contacts": [{"base_of": "Above", "at": [100, 200, 800], "strike": "NS", "dip": "30E"}]})";
    }

    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    QTimer boxes;
    boxes.setInterval(20);
    QObject::connect(&boxes, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::Ok)->click();
        }
    });
    boxes.start();
    fixture::answerFileDialog(QString::fromStdString((samples / "5238/523877.mem").string()));
    window.logic().fopenClick();
    window.logic().modelClick();
    window.logic().form3OkClick();
    window.logic().geomapClick();
    fixture::answerFileDialog(QString::fromStdString(map.string()));
    window.logic().geoMap().openFile();
    ASSERT_TRUE(window.logic().geoMap().drawn());
    const std::filesystem::path cards = folder / "cards";
    std::filesystem::create_directories(cards);  // the folder dialog chooses folders that exist
    fixture::answerFileDialog(QString::fromStdString(cards.string()));
    window.logic().cutsaveClick();

    // 御殿場 at the dialog's first offer, 20 m: 66 cards, their tops from 100 m up.
    const double tan30 = std::tan(30 * std::numbers::pi / 180);
    std::size_t points = 0;
    for (int k = 1; k <= 66; ++k) {
        const std::string name = "523877_" + std::string(k < 10 ? "0" : "") + std::to_string(k);
        std::ifstream in(cards / (name + ".svg"), std::ios::binary);
        const fixture::CutSvg svg = fixture::readCutSvg({std::istreambuf_iterator<char>(in), {}});
        const double top = 100 + 20.0 * (k - 1);
        for (const fixture::SvgLine& line : svg.layers.at("geology").lines()) {
            for (const fixture::SvgPoint& p : line.points) {
                ASSERT_NEAR(p.x / (svg.widthMm / 200) + 0.5, 50 + (800 - top) / (50 * tan30), 1e-3)
                    << name;
                ++points;
            }
        }
    }
    EXPECT_GT(points, 200u);
    std::filesystem::remove_all(folder);
}
