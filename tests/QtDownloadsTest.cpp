// The agency's downloads as a newcomer meets them: a zip of zips chosen in the real open dialog,
// a zip dropped on the real window, an XML named on the command line.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "convert/Conversion.h"
#include "enlarger/qt/EnlargerWindow.h"
#include "support/DemFixture.h"
#include "support/SheetFixture.h"
#include "viewer/qt/ViewerWindow.h"

namespace {

namespace fs = std::filesystem;

std::string textOf(ui::QtForm& form, const std::string& name) {
    return qobject_cast<QLineEdit*>(form.control(name))->text().toStdString();
}

// A DEM10B file of the sheet, rising to the east.
std::string demOf(const std::string& mesh) {
    fixture::DemBuilder dem;
    dem.mesh = mesh;
    dem.tuples = fixture::surfaceTuples(
        4, 3, [](int column, int row) { return 100.0 + 40 * column + 7 * row; });
    return dem.bytes();
}

std::string demFileName(const std::string& mesh) {
    return "FG-GML-" + mesh.substr(0, 4) + "-" + mesh.substr(4) + "-DEM10B";
}

// As the agency packs a download of several meshes: a zip of one zip a mesh, each holding its
// XML.
fs::path zipOfZips(const fs::path& folder, const std::vector<std::string>& meshes) {
    std::vector<std::pair<std::string, std::string>> inner;
    for (const std::string& mesh : meshes) {
        inner.push_back({demFileName(mesh) + ".zip",
                         fixture::zipBytes({{demFileName(mesh) + ".xml", demOf(mesh)}})});
    }
    fixture::writeBytes(folder / "PackDLMap.zip", fixture::zipBytes(inner));
    return folder / "PackDLMap.zip";
}

// The modal windows the test expects, in their order: each step is tried on the modal window that
// is up and says whether it was the one; the steps left are what never came.
class ModalSteps {
  public:
    using Step = std::function<bool(QWidget* modal)>;
    explicit ModalSteps(std::deque<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !steps_.empty() && steps_.front()(modal)) {
                steps_.pop_front();
            }
        });
        timer_.start(20);
    }
    std::size_t left() const { return steps_.size(); }

  private:
    std::deque<Step> steps_;
    QTimer timer_;
};

// Types the path into the file dialog and takes it; `proposed` gets the name it offered.
ModalSteps::Step fileDialog(const fs::path& path, std::string* proposed = nullptr) {
    return [=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            return false;
        }
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (proposed) {
            *proposed = (dialog->directory().absoluteFilePath(edit->text())).toStdString();
        }
        edit->setText(QString::fromStdString(path.string()));
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    };
}

// Answers the message box with `button`, noting its text.
ModalSteps::Step messageBox(QMessageBox::StandardButton button, std::string* text) {
    return [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            return false;
        }
        *text = box->text().toStdString();
        box->button(button)->click();
        return true;
    };
}

// The programs' main windows behind one face.
class Program {
  public:
    virtual ~Program() = default;
    virtual ui::QtForm& main() = 0;
    virtual void openNamedSheet(const std::string& path) = 0;
};

template <typename Window>
class Holder : public Program {
  public:
    template <typename... Arguments>
    explicit Holder(Arguments&&... arguments) : window_(std::forward<Arguments>(arguments)...) {
        window_.show();
    }
    ui::QtForm& main() override { return window_.mainForm(); }
    void openNamedSheet(const std::string& path) override { window_.openNamedSheet(path); }

  private:
    Window window_;
};

std::unique_ptr<Program> windowOf(const std::string& program) {
    if (program == "nobex") {
        return std::make_unique<Holder<enlarger::EnlargerWindow>>();
    }
    return std::make_unique<Holder<viewer::ViewerWindow>>(
        program == "tolmar2" ? viewer::tolmar2Params : viewer::tolmarParams);
}

}  // namespace

// 基盤地図情報を開く takes a zip of zips of two sheets: the window asks which, opens it as it
// opens a sheet, shows its datum in the title, and saves it, with its datum's file, as memtool
// convert writes it; the map is that of the saved sheet opened as a sheet.
TEST(QtDownloads, AZipOfZipsOpenedThroughTheRealDialogIsChosenShownAndSaved) {
    const fs::path folder = fixture::freshFolder("zip-of-zips");
    const fs::path download = zipOfZips(folder, {"533945", "533946"});
    viewer::ViewerWindow window(viewer::tolmarParams);
    window.show();

    std::vector<std::string> offered;
    std::string question, offer, proposed;
    const fs::path saved = folder / "sheets" / "533946.mem";
    fs::create_directories(saved.parent_path());
    ModalSteps steps({fileDialog(download),
                      [&](QWidget* modal) {
                          auto* choice = qobject_cast<QInputDialog*>(modal);
                          if (!choice) {
                              return false;
                          }
                          for (const QString& item : choice->comboBoxItems()) {
                              offered.push_back(item.toStdString());
                          }
                          choice->setTextValue("533946");
                          choice->accept();
                          return true;
                      },
                      messageBox(QMessageBox::Ok, &question), messageBox(QMessageBox::Yes, &offer),
                      fileDialog(saved, &proposed)});
    window.mainForm().action("fopendem")->trigger();
    ASSERT_EQ(steps.left(), 0u);

    EXPECT_EQ(offered, (std::vector<std::string>{"533945", "533946"}));
    EXPECT_EQ(question, "533946を開いてよろしいか？");
    EXPECT_NE(offer.find("JGD2011"), std::string::npos) << offer;
    EXPECT_EQ(proposed, (folder / "533946.mem").string());
    ui::QtForm& main = window.mainForm();
    EXPECT_EQ(textOf(main, "Text1"), "533946");
    EXPECT_EQ(main.windowTitle().toStdString(),
              "tolmar(国土地理院数値地図用) - 533946 (533946.mem, JGD2011)");

    convert::ConversionRequest request;
    request.inputs = {download};
    request.outDir = folder / "converted";
    struct Quiet : convert::ConversionReport {
        void sheetsPlanned(const std::vector<fs::path>&) override {}
        void sheetDone(const convert::SheetOutcome&) override {}
    } quiet;
    convert::convertDownloads(request, quiet);
    EXPECT_EQ(fixture::bytesOf(saved), fixture::bytesOf(folder / "converted/5339/533946.mem"));
    EXPECT_EQ(fixture::bytesOf(folder / "sheets/533946.datum"), "JGD2011\n");

    viewer::ViewerWindow asSheet(viewer::tolmarParams);
    asSheet.show();
    asSheet.openNamedSheet(saved.string());
    EXPECT_TRUE(window.logic().map() == asSheet.logic().map());
}

// A zip dropped on a main window opens after the question, as a dropped sheet does, and an XML
// named on the command line without it; the viewer of enlarged sheets says where to open them.
TEST(QtDownloads, ADroppedZipIsTakenLikeASheetAndAnXmlFromTheCommandLine) {
    const fs::path folder = fixture::freshFolder("dropped");
    const fs::path zip = folder / (demFileName("533945") + ".zip");
    fixture::writeBytes(zip,
                        fixture::zipBytes({{demFileName("533945") + ".xml", demOf("533945")}}));
    const fs::path xml = folder / (demFileName("533945") + ".xml");
    fixture::writeBytes(xml, demOf("533945"));

    for (const char* program : {"tolmar", "nobex", "tolmar2"}) {
        auto window = windowOf(program);
        ui::QtForm& main = window->main();
        QMimeData dropped;
        dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(zip.string()))});
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &dropped, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(&main, &enter);
        EXPECT_TRUE(enter.isAccepted()) << program;

        std::string first, second;
        const bool tenMetreViewer = program == std::string("tolmar2");
        ModalSteps steps = tenMetreViewer ? ModalSteps({messageBox(QMessageBox::Ok, &first)})
                                          : ModalSteps({messageBox(QMessageBox::Ok, &first),
                                                        messageBox(QMessageBox::No, &second)});
        QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&main, &drop);
        QApplication::processEvents();
        EXPECT_EQ(steps.left(), 0u) << program;
        if (tenMetreViewer) {
            EXPECT_NE(first.find("tolmarかnobexで開いてください"), std::string::npos) << first;
            EXPECT_EQ(textOf(main, "Text1"), "Location");
            continue;
        }
        EXPECT_EQ(first, "533945を開いてよろしいか？") << program;
        EXPECT_NE(second.find("533945を保存しますか？"), std::string::npos) << second;
        EXPECT_EQ(textOf(main, "Text1"), "533945") << program;
        EXPECT_NE(main.windowTitle().toStdString().find(" - 533945 (" + zip.filename().string() +
                                                        ", JGD2011)"),
                  std::string::npos)
            << main.windowTitle().toStdString();

        // Named at start the user has chosen it already: no question, and still the offer.
        auto started = windowOf(program);
        std::string offer;
        ModalSteps declined({messageBox(QMessageBox::No, &offer)});
        started->openNamedSheet(xml.string());
        EXPECT_EQ(declined.left(), 0u) << program;
        EXPECT_EQ(textOf(started->main(), "Text1"), "533945") << program;
    }
}
