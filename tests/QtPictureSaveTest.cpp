#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "support/ModalScript.h"
#include "viewer/qt/ViewerWindow.h"

using fixture::whenShown;

namespace {

// Answers every message box that comes up with Yes or OK, keeping its text.
struct BoxAnswerer {
    BoxAnswerer() {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text().toStdString());
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                (yes ? yes : box->button(QMessageBox::Ok))->click();
            }
        });
        timer.start();
    }
    QTimer timer;
    std::vector<std::string> texts;
};

}  // namespace

// The dialog adds the extension before it asks about overwriting, so its question and the file
// written are the same file.
TEST(QtPictureSave, TheOverwriteQuestionConcernsTheFileThatIsWritten) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tolmar-qt-save-" + std::to_string(QApplication::applicationPid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto picture = folder / "kofu.bmp";
    std::ofstream(picture) << "an older picture";

    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();
    BoxAnswerer boxes;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(std::getenv("HOME")).absolutePath());
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        edit->setText(QString::fromStdString((folder / "kofu").string()));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    window.logic().savefileClick();

    // The dialog's own question about replacing the file, then the confirmation.
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_NE(boxes.texts[0].find("kofu.bmp"), std::string::npos) << boxes.texts[0];
    EXPECT_EQ(boxes.texts[1], picture.string() + "を保存してよろしいか？");
    std::ifstream in(picture, std::ios::binary);
    std::string head(2, '\0');
    in.read(head.data(), 2);
    EXPECT_EQ(head, "BM");
    EXPECT_EQ(std::filesystem::file_size(picture), 54u + 1220u * 422u);
    EXPECT_FALSE(std::filesystem::exists(folder / "kofu.bmp.bmp"));
    std::filesystem::remove_all(folder);
}
