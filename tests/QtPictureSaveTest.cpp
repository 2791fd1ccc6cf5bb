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
#include <future>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The window's save writes a picture through a FIFO a program reads, as memtool does, and leaves
// the FIFO; one that no program reads is refused at once, since the window would freeze until a
// reader came.
TEST(QtPictureSave, AFifoIsWrittenThroughWhenReadAndRefusedWhenNot) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tolmar-qt-fifo-" + std::to_string(QApplication::applicationPid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto fifo = folder / "piped.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    auto save = [&] {
        viewer::ViewerWindow window(viewer::tolmarParams);
        window.show();
        BoxAnswerer boxes;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            edit->setText(QString::fromStdString(fifo.string()));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        window.logic().savefileClick();
        return boxes.texts;
    };

    // The reader is there before the save begins: opened without waiting for a writer, it waits
    // for the first bytes before it reads, since a FIFO without a writer reads as ended.
    const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::future<std::string> reader = std::async(std::launch::async, [fd] {
        std::string got;
        pollfd waiting{fd, POLLIN, 0};
        poll(&waiting, 1, -1);
        char buffer[65536];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            got.append(buffer, static_cast<std::size_t>(n));
        }
        close(fd);
        return got;
    });
    std::vector<std::string> read = save();
    const std::string picture = reader.get();
    EXPECT_EQ(picture.substr(0, 2), "BM");
    EXPECT_EQ(picture.size(), 54u + 1220u * 422u);
    EXPECT_EQ(read.back(), fifo.string() + "を保存してよろしいか？");

    std::vector<std::string> unread = save();
    ASSERT_FALSE(unread.empty());
    EXPECT_EQ(unread.back(),
              fifo.string() + "\n書き込めませんでした（読み出すプログラムがありません）");
    struct stat status {};
    ASSERT_EQ(lstat(fifo.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    std::filesystem::remove_all(folder);
}

// An enlarged sheet keeps its source's header: opened in tolmar, its map gets no world file of
// the whole source but a note, unless its name gives its window, which then places it as tolmar2
// places it.
TEST(QtPictureSave, AMapOfAnEnlargedSheetIsPlacedByItsWindowOrNotAtAll) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tolmar-qt-placed-" + std::to_string(QApplication::applicationPid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path samples = std::getenv("TOLMAR_SAMPLES");
    const auto named = folder / "523877_54_104.mem";
    std::filesystem::copy_file(samples / "enlarged/523877_crater.mem", named);
    auto save = [&](const viewer::ViewerParams& params, const std::filesystem::path& sheet,
                    const std::string& picture) {
        viewer::ViewerWindow window(params);
        window.show();
        window.openNamedSheet(sheet.string());
        BoxAnswerer boxes;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            edit->setText(QString::fromStdString((folder / picture).string()));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        window.logic().savefileClick();
        return boxes.texts;
    };

    const std::vector<std::string> said =
        save(viewer::tolmarParams, samples / "enlarged/523877_slope.mem", "slope");
    EXPECT_TRUE(std::filesystem::exists(folder / "slope.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "slope.bpw"));
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.back().find("ワールドファイルは書きません"), std::string::npos) << said.back();

    save(viewer::tolmarParams, named, "in-tolmar");
    save(viewer::tolmar2Params, named, "in-tolmar2");
    std::ifstream inTolmar(folder / "in-tolmar.bpw"), inTolmar2(folder / "in-tolmar2.bpw");
    const std::string placed((std::istreambuf_iterator<char>(inTolmar)), {});
    EXPECT_FALSE(placed.empty());
    EXPECT_EQ(placed, std::string((std::istreambuf_iterator<char>(inTolmar2)), {}));
    std::filesystem::remove_all(folder);
}
