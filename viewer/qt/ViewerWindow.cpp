/*
 * Connects the controls of the program's windows to the drawing and sheet logic in logic_. The
 * constructor builds the main form, registers a builder for each second window, binds the commands
 * and only then runs load. Button clicks and mouse events go through run to a method of logic_,
 * whereas closing a second window calls logic_ directly. The builders pass functions that fetch
 * each picture from logic_, so the windows hold no drawing of their own. Handlers keep this, so
 * the object must outlive the forms.
 */
#include "viewer/qt/ViewerWindow.h"

#include <QCoreApplication>
#include <QStatusBar>

#include "sheet/EnlargedName.h"
#include "ui/qt/Keyboard.h"
#include "viewer/ViewerLayout.h"

namespace viewer {

// The program name is a string_view, which need not end in a zero byte, so its size is passed
// along with its data. The description is chosen by cell spacing: a record with the spacing of
// tolmarParams gets the 50 m text, any other the text for enlarged sheets.
ViewerWindow::ViewerWindow(const ViewerParams& params)
    : ProgramWindow(QString::fromUtf8(params.programName.data(),
                                      static_cast<qsizetype>(params.programName.size())),
                    params) {
    adoptMainForm(
        std::make_unique<ui::QtForm>(mainWindowLayout(params),
                                     std::map<std::string, std::function<ui::Canvas*()>>{
                                         {"Picture1", [this] { return &logic_.map(); }}}),
        params.cellSpacingMetres == tolmarParams.cellSpacingMetres
            ? QCoreApplication::translate(
                  "viewer", "50mメッシュ数値地図の段彩図・等高線図・模型型紙・断面図・露頭線")
            : QCoreApplication::translate("viewer", "nobexで作った10mメッシュ拡大図を見る"));
    // What is registered is a function that builds the window, not the window itself. The names
    // are keys: placeBesideMainWindow looks up the interval dialog as "Form3", so a name changed
    // here must change there too.
    services().registerWindow("Form3", [this] { return buildIntervalDialog(); });
    services().registerWindow("Form2", [this] { return buildSectionWindow(); });
    services().registerWindow("Form5", [this] { return buildGeoMapWindow(); });
    services().registerWindow("Form4", [this] { return buildBlockWindow(); });
    onCommands({
        {"fopen", &Form1::fopenClick},
        {"fopendem", &Form1::openDownloadClick},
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
        {"geomap", &Form1::geomapClick},
        {"savepng", &Form1::savepngClick},
        {"savepdf", &Form1::savepdfClick},
        {"print", &Form1::printClick},
        {"block", &Form1::blockClick},
    });
    // Ending the program from the close box asks nothing, like the end of any other window.
    run([this] { logic_.load(); });
}

// With no datum in use the third field is an empty string, so a reader of the record must accept
// an empty datum name.
ViewerWindow::SheetInUse ViewerWindow::sheetInUse() const {
    const std::optional<geo::Datum> datum = logic_.datumInUse();
    return {logic_.state().sheetInUsePath, logic_.state().placeName,
            datum ? std::string(geo::nameOf(*datum)) : std::string()};
}

void ViewerWindow::sheetChanged() {
    const bool fiftyMetreViewer =
        logic_.params().cellSpacingMetres == tolmarParams.cellSpacingMetres;
    // The note appears only when both conditions hold. In the viewer of enlarged sheets such a
    // name is expected, so there the other branch runs.
    if (fiftyMetreViewer && sheet::hasEnlargedSheetName(logic_.state().sheetInUsePath)) {
        mainForm().statusBar()->showMessage(
            QCoreApplication::translate("viewer", sheet::kEnlargedNameNote));
    } else if (auto* status = mainForm().findChild<QStatusBar*>()) {
        status->clearMessage();
    }
}

ui::QtForm* ViewerWindow::buildIntervalDialog() {
    auto* dialog = new ui::QtForm(intervalDialogLayout(), {}, &mainForm());
    dialog->onClick("Command1", [this] { run([this] { logic_.form3DownClick(); }); });
    dialog->onClick("Command2", [this] { run([this] { logic_.form3UpClick(); }); });
    dialog->onClick("Command3", [this] { run([this] { logic_.form3OkClick(); }); });
    dialog->onClosed = [this] { logic_.form3Closed(); };
    // Command3 is the button bound to form3OkClick above; the keyboard handling is given the same
    // name, so the two must stay in step.
    ui::addDialogKeys(*dialog, "Command3");
    return dialog;
}

void ViewerWindow::placeBesideMainWindow(ui::QtForm& window) {
    // Right of the main window, where the interval dialog opens, and below that dialog, so that
    // neither covers the main window's buttons or the other.
    const QRect main = mainForm().frameGeometry();
    const ui::QtForm* interval = services().form("Form3");
    // The dialog may not have been built yet; its height then comes from the layout. With the main
    // frame at left 100, top 50 and 490 wide, and a dialog 200 high, the window goes to x = 590, y
    // = 250.
    const int intervalHeight =
        interval ? interval->frameGeometry().height() : intervalDialogLayout().outerHeight;
    window.move(main.left() + main.width(), main.top() + intervalHeight);
}

ui::QtForm* ViewerWindow::buildSectionWindow() {
    auto* window =
        new ui::QtForm(sectionWindowLayout(logic_.params()),
                       {{"Picture1", [this] { return logic_.sectionPicture(); }}}, &mainForm());
    // Qt::Window makes a widget a window of its own even when it has a parent.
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

namespace viewer {

ui::QtForm* ViewerWindow::buildBlockWindow() {
    // The picture is asked for through logic_.blockWindow() at each call, so no pointer to it is
    // kept here.
    auto* window = new ui::QtForm(blockWindowLayout(),
                                  {{"Picture1", [this] { return logic_.blockWindow().picture(); }}},
                                  &mainForm());
    window->setWindowFlag(Qt::Window);
    window->onClick("Command1", [this] { run([this] { logic_.form4Command1Click(); }); });
    ui::PictureWidget* picture = window->picture("Picture1");
    picture->onPress = [this](int b, float x, float y) {
        // The inner function copies the button and position, so it does not depend on this
        // handler's parameters.
        run([=, this] { logic_.form4MouseDown(b, x, y); });
    };
    picture->onMove = [this](int b, float x, float y) {
        run([=, this] { logic_.form4MouseMove(b, x, y); });
    };
    picture->onRelease = [this](int b, float x, float y) {
        run([=, this] { logic_.form4MouseUp(b, x, y); });
    };
    window->onClosed = [this] { logic_.form4Closed(); };
    placeBesideMainWindow(*window);
    return window;
}

}  // namespace viewer
