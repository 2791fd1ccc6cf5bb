#include "viewer/qt/ViewerWindow.h"

#include <filesystem>

#include <QCoreApplication>
#include <QStatusBar>

#include "sheet/EnlargedName.h"
#include "ui/qt/AboutBox.h"
#include "ui/qt/Keyboard.h"
#include "viewer/ViewerLayout.h"

namespace viewer {

ViewerWindow::ViewerWindow(const ViewerParams& params)
    : logic_(params, services_),
      main_(new ui::QtForm(mainWindowLayout(params),
                           {{"Picture1", [this] { return &logic_.map(); }}})),
      history_(QString::fromUtf8(params.programName.data(),
                                 static_cast<qsizetype>(params.programName.size())),
               ui::installedSamplesFolder()) {
    services_.setMainForm(main_.get());
    services_.setOpenDialogFolder([this] { return history_.startFolder(); });
    recentSheets_ = std::make_unique<ui::RecentSheetsMenu>(
        *main_, history_,
        [this](const std::string& path) { run([this, path] { logic_.openChosenSheet(path); }); });
    services_.registerWindow("Form3", [this] { return buildIntervalDialog(); });
    services_.registerWindow("Form2", [this] { return buildSectionWindow(); });

    const std::pair<const char*, void (Form1::*)()> commands[] = {
        {"fopen", &Form1::fopenClick},
        {"savefile", &Form1::savefileClick},
        {"exit", &Form1::exitClick},
        {"drow", &Form1::drowClick},
        {"contour", &Form1::contourClick},
        {"model", &Form1::modelClick},
        {"profile", &Form1::profileClick},
        {"outcorp", &Form1::outcorpClick},
        {"Command1", &Form1::command1Click},
        {"Command2", &Form1::command2Click},
        {"Command3", &Form1::command3Click},
        {"Command4", &Form1::command4Click},
        {"Command5", &Form1::command5Click},
        {"cutsave", &Form1::cutsaveClick},
        {"savetrace", &Form1::savetraceClick},
        {"beds", &Form1::bedsClick},
        {"threepoint", &Form1::threePointClick},
    };
    for (auto [name, command] : commands) {
        // Structured bindings are named again for the lambdas: not every compiler captures them.
        main_->onClick(
            name, [this, handler = command] { run([this, handler] { (logic_.*handler)(); }); });
    }
    ui::addFileShortcuts(*main_);
    const QString program = QString::fromUtf8(params.programName.data(),
                                              static_cast<qsizetype>(params.programName.size()));
    ui::addAboutMenu(
        *main_, program,
        params.cellSpacingMetres == tolmarParams.cellSpacingMetres
            ? QCoreApplication::translate(
                  "viewer", "50mメッシュ数値地図の段彩図・等高線図・模型型紙・断面図・露頭線")
            : QCoreApplication::translate("viewer", "nobexで作った10mメッシュ拡大図を見る"));
    main_->onSheetDrop(
        [this](const std::string& path) { run([this, path] { logic_.openChosenSheet(path); }); });
    ui::PictureWidget* map = main_->picture("Picture1");
    map->onPress = [this](int b, float x, float y) {
        run([=, this] { logic_.picture1MouseDown(b, x, y); });
    };
    map->onMove = [this](int b, float x, float y) {
        run([=, this] { logic_.picture1MouseMove(b, x, y); });
    };
    map->onRelease = [this](int b, float x, float y) {
        run([=, this] { logic_.picture1MouseUp(b, x, y); });
    };
    // Ending the program from the close box asks nothing, like the end of any other window.
    run([this] { logic_.load(); });
}

void ViewerWindow::show() {
    main_->show();
}

void ViewerWindow::openNamedSheet(const std::string& path) {
    run([this, path] { logic_.openNamedSheet(path); });
}

void ViewerWindow::run(const std::function<void()>& handler) {
    services_.runHandler(handler);
    showSheetInUse();
}

void ViewerWindow::showSheetInUse() {
    const ViewerState& state = logic_.state();
    if (state.sheetInUsePath.empty()) {
        return;
    }
    main_->showSheetInTitle(state.placeName,
                            std::filesystem::path(state.sheetInUsePath).filename().string());
    if (state.sheetInUsePath != sheetInUse_) {
        sheetInUse_ = state.sheetInUsePath;
        history_.add(sheetInUse_);
        recentSheets_->refresh();
        noteEnlargedName();
    }
}

void ViewerWindow::noteEnlargedName() {
    const bool fiftyMetreViewer =
        logic_.params().cellSpacingMetres == tolmarParams.cellSpacingMetres;
    if (fiftyMetreViewer && sheet::hasEnlargedSheetName(sheetInUse_)) {
        main_->statusBar()->showMessage(
            QCoreApplication::translate("viewer", sheet::kEnlargedNameNote));
    } else if (auto* status = main_->findChild<QStatusBar*>()) {
        status->clearMessage();
    }
}

ui::QtForm* ViewerWindow::buildIntervalDialog() {
    auto* dialog = new ui::QtForm(intervalDialogLayout(), {}, main_.get());
    dialog->onClick("Command1", [this] { run([this] { logic_.form3DownClick(); }); });
    dialog->onClick("Command2", [this] { run([this] { logic_.form3UpClick(); }); });
    dialog->onClick("Command3", [this] { run([this] { logic_.form3OkClick(); }); });
    dialog->onClosed = [this] { logic_.form3Closed(); };
    ui::addDialogKeys(*dialog, "Command3");
    return dialog;
}

void ViewerWindow::placeBesideMainWindow(ui::QtForm& window) {
    // Right of the main window, where the interval dialog opens, and below that dialog, so that
    // neither covers the main window's buttons or the other.
    const QRect main = main_->frameGeometry();
    const ui::QtForm* interval = services_.form("Form3");
    const int intervalHeight =
        interval ? interval->frameGeometry().height() : intervalDialogLayout().outerHeight;
    window.move(main.left() + main.width(), main.top() + intervalHeight);
}

ui::QtForm* ViewerWindow::buildSectionWindow() {
    auto* window =
        new ui::QtForm(sectionWindowLayout(logic_.params()),
                       {{"Picture1", [this] { return logic_.sectionPicture(); }}}, main_.get());
    window->setWindowFlag(Qt::Window);
    window->onClick("Command1", [this] { run([this] { logic_.form2Command1Click(); }); });
    window->onClick("Command3", [this] { run([this] { logic_.form2Command3Click(); }); });
    window->onClick("Command2", [this] { run([this] { logic_.form2Command2Click(); }); });
    window->onClick("Command4", [this] { run([this] { logic_.form2Command4Click(); }); });
    window->onClick("Command5", [this] { run([this] { logic_.form2Command5Click(); }); });
    window->onClosed = [this] { logic_.form2Closed(); };
    placeBesideMainWindow(*window);
    return window;
}

}  // namespace viewer
