#include "viewer/Form1.h"
#include "wording/Translation.h"

namespace viewer {

namespace {

constexpr const char* kNoSheetLayout = WORDING_NOOP(
    "viewer",
    "となりの数値地図の場所が分かりません。\n"
    "数値地図が「フォルダー/コードの上4桁/6桁のコード.mem」の配置で開かれているときに使えます。");

}  // namespace

void Form1::command2Click() {
    stepToNeighbour(Direction::north);
}

void Form1::command3Click() {
    stepToNeighbour(Direction::east);
}

void Form1::command5Click() {
    stepToNeighbour(Direction::south);
}

void Form1::command4Click() {
    stepToNeighbour(Direction::west);
}

void Form1::stepToNeighbour(Direction direction) {
    ViewerState& s = *state_;
    // A failed step leaves the missing sheet's path in PathName, so the opposite step leads back;
    // after a picture save it names no sheet, and the sheet in use is the place to step from.
    std::optional<SheetLocation> from = parseSheetPath(s.PathName);
    if (!from) {
        from = parseSheetPath(s.sheetInUsePath);
    }
    if (!from) {
        services_.messageBox(wording::translate("viewer", kNoSheetLayout), ui::MessageButtons::ok,
                             false, ui::MessageTitle::none());
        return;
    }
    s.neighbourPrefix = from->folder;
    s.neighbourCode = neighbourCode(from->code, direction);
    s.neighbourCodeText = sheetCodeText(s.neighbourCode);
    s.PathName = sheetPath(s.neighbourPrefix, s.neighbourCodeText);
    loadSheet(true);
}

}  // namespace viewer
