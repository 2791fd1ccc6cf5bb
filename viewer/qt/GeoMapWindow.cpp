/*
 * Builds the second window that logic_.geoMap() works behind: a table pairs control names with
 * GeoMapTool member functions, and one loop connects them, so that every click reaches the tool
 * through run, while closing the window calls it directly.
 */
#include <QLabel>

#include "viewer/GeoMapLayout.h"
#include "viewer/qt/ViewerWindow.h"

namespace viewer {

ui::QtForm* ViewerWindow::buildGeoMapWindow() {
    auto* window = new ui::QtForm(geoMapWindowLayout(), {}, &mainForm());
    window->setWindowFlag(Qt::Window);
    // The list reads from the top, a line an entry.
    if (auto* list = qobject_cast<QLabel*>(window->control("Label1"))) {
        list->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        list->setWordWrap(false);
    }
    // Each name must match a control in geoMapWindowLayout(); a further command without arguments
    // needs only its row here.
    const std::pair<const char*, void (GeoMapTool::*)()> commands[] = {
        {"Command1", &GeoMapTool::previous},   {"Command2", &GeoMapTool::next},
        {"Command3", &GeoMapTool::moveUp},     {"Command4", &GeoMapTool::moveDown},
        {"Command5", &GeoMapTool::edit},       {"Command6", &GeoMapTool::remove},
        {"Command7", &GeoMapTool::addContact}, {"Command8", &GeoMapTool::addFault},
        {"Command9", &GeoMapTool::draw},       {"Command10", &GeoMapTool::structureContours},
        {"geomapopen", &GeoMapTool::openFile}, {"geomapsave", &GeoMapTool::saveFile},
    };
    for (auto [name, command] : commands) {
        // The member pointer is copied into the handler, which is called after this local table is
        // gone.
        window->onClick(name, [this, handler = command] {
            run([this, handler] { (logic_.geoMap().*handler)(); });
        });
    }
    window->onClosed = [this] { logic_.geoMap().closed(); };
    placeBesideMainWindow(*window);
    return window;
}

}  // namespace viewer
