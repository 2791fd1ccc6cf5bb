#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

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
