#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <thread>

#include "enlarger/qt/EnlargerWindow.h"
#include "support/SheetFixture.h"
#include "viewer/qt/ViewerWindow.h"

namespace {

// A FIFO that a stuck reader cannot hang the test on: while it lives, anyone blocked opening it
// for reading is let through to an empty read, so a program that opens it shows up as a wrong
// answer instead of a suite that never ends.
class Fifo {
  public:
    explicit Fifo(std::filesystem::path path) : path_(std::move(path)) {
        if (mkfifo(path_.c_str(), 0644) != 0) {
            ADD_FAILURE() << "mkfifo " << path_;
        }
        releaser_ = std::thread([this] {
            while (!done_) {
                int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    close(fd);
                }
                std::this_thread::yield();
            }
        });
    }
    ~Fifo() {
        done_ = true;
        releaser_.join();
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    std::atomic<bool> done_{false};
    std::thread releaser_;
};

// Chooses the file in the real open dialog, then declines whatever comes up after it; the text of
// the first message box.
std::string firstMessageOnOpening(ui::QtForm& main, const std::filesystem::path& file) {
    std::string shown;
    bool chosen = false;
    QTimer answering;
    answering.setInterval(10);
    QObject::connect(&answering, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            if (chosen) {
                dialog->reject();
                return;
            }
            chosen = true;
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            edit->setText(QString::fromStdString(file.string()));
            QTest::keyClick(edit, Qt::Key_Return);
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (shown.empty()) {
                shown = box->text().toStdString();
            }
            box->reject();
        }
    });
    answering.start();
    main.action("fopen")->trigger();
    return shown;
}

}  // namespace

TEST(QtHostileFiles, AFifoChosenInTheOpenDialogIsRefusedWithoutReadingIt) {
    const auto folder = fixture::freshFolder("fifo");
    Fifo fifo(folder / "pipe.mem");
    const std::string refusal =
        fifo.path().string() + "\n通常のファイルではないので数値地図として開けません";
    {
        viewer::ViewerWindow tolmar(viewer::tolmarParams);
        tolmar.show();
        std::string shown = firstMessageOnOpening(tolmar.mainForm(), fifo.path());
        EXPECT_EQ(shown, refusal);
        EXPECT_FALSE(tolmar.mainForm().action("drow")->isEnabled());
    }
    {
        enlarger::EnlargerWindow nobex;
        nobex.show();
        std::string shown = firstMessageOnOpening(nobex.mainForm(), fifo.path());
        EXPECT_EQ(shown, refusal);
    }
}
