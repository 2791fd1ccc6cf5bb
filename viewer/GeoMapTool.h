#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geomap/GeologicalMap.h"
#include "geomap/MapDocument.h"
#include "geomap/MapDrawing.h"
#include "geomap/MapFrame.h"
#include "ui/Canvas.h"

namespace viewer {

class Form1;

// 地質図: a geological map built from the planes the window traces. Its window lists the units,
// youngest first, each with its base, and the faults among them where they happened; the plane
// just traced (露頭線 or 三点法) is added as a contact or a fault, entries are edited, moved and
// removed, and the map is read from and written to its file. It is drawn on the main map as the
// beds are, until the window's 取り消し puts the map back as it was.
class GeoMapTool {
  public:
    explicit GeoMapTool(Form1& form) : form_(form) {}

    // 処理 → 地質図.
    void click();
    // The map window's buttons, menu entries and close box.
    void previous();
    void next();
    void moveUp();
    void moveDown();
    void edit();
    void remove();
    void addContact();
    void addFault();
    void draw();
    void structureContours();
    void openFile();
    void saveFile();
    void closed() { windowOpen_ = false; }

    // Whether the map is on the main map, and whether it went on over the beds laid there.
    bool drawn() const { return mapUnder_.has_value(); }
    bool drawnOverBeds() const { return drawnOverBeds_; }
    // Puts the main map back as it was before the geological map was drawn.
    void removeFromMap();
    // A plan drawing has painted over it: there is no map under it to put back.
    void forgetMapUnder();
    // Before another sheet is loaded: an unsaved map is dropped only when the user says so.
    bool mayDrop();
    // The sheet it lay on is gone.
    void forgetSheet();
    // The depth of the chosen contact under the cursor, while the map is drawn.
    void showDepthAt(int column, int row);
    // The section's bar over a cell in the colours of the units at each of its heights, while
    // the map is drawn: pixel rows from `baseline` up to the ground, `metresPerPixel` each.
    void paintSectionBar(ui::Canvas& picture, int column, int row, double left, double right,
                         double baseline, double metresPerPixel, double ground) const;

    const geomap::MapDocument& document() const { return document_; }
    bool unsaved() const { return unsaved_; }
    // What the window lists, youngest first, the chosen entry marked.
    std::vector<std::string> entryLines() const;
    std::size_t chosen() const { return chosen_; }

  private:
    // An entry of the list: a fault, or a unit with its base.
    struct Entry {
        bool fault;
        std::size_t index;
    };
    std::vector<Entry> entries() const;
    void showList();
    // Takes the changed map when it is a map the sheet can carry, else says why and keeps the
    // one there was; then the list again, the file unsaved, the map drawn again if it was.
    bool commit(geomap::MapDocument map);
    // Swaps the entry at `position` of the list with the one above it, as far as the map
    // allows: a fault passing a unit moves before or after it was laid.
    bool swapWithAbove(std::size_t position);
    void changed();
    geomap::MapFrame frame() const;
    std::optional<geomap::PlaneEntry> tracedPlane();
    std::optional<geomap::GeologicalMap> laid();
    std::optional<std::size_t> contactChosen() const;
    std::optional<std::string> askName(const std::string& prompt, const std::string& otherwise,
                                       bool unit);
    std::optional<ui::Rgb> askColour(const std::string& name, ui::Rgb otherwise);
    void paint(const geomap::GeologicalMap& map);

    Form1& form_;
    geomap::MapDocument document_;
    std::string file_;
    bool unsaved_ = false;
    std::size_t chosen_ = 0;
    bool windowOpen_ = false;
    // The main map as it was before the geological map was drawn, while it is drawn.
    std::optional<ui::Canvas> mapUnder_;
    bool drawnOverBeds_ = false;
    // The section line that was on the map under it, if any: a section dragged since is on the
    // map the geological map is taken off, and the line there then is the one the section tool
    // removes next.
    struct Band {
        int x1, y1, x2, y2;
    };
    std::optional<Band> bandUnder_;
    void keepMapUnder();
    // Takes the map off before it is drawn again, and the beds laid over it with it.
    void takeOff();
    std::optional<geomap::GeologicalMap> shown_;
    std::optional<double> contourInterval_;
};

}  // namespace viewer
