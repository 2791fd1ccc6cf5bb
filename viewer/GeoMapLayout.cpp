/*
 * Builds the fixed layout of the window named Form5: one large label, ten buttons in three rows, a
 * text box under them and a file menu. Nothing here reacts to input. GeoMapTool writes its list
 * into Label1 and the depth into Text1 by these names, so a control renamed here has to be renamed
 * there too.
 */
#include "viewer/GeoMapLayout.h"

#include "wording/Translation.h"

namespace viewer {

using ui::ControlKind;

ui::FormLayout geoMapWindowLayout() {
    ui::FormLayout form;
    form.name = "Form5";
    form.caption = wording::translate("viewer", "地質図");
    form.outerWidth = 400;
    form.outerHeight = 452;
    // The controls lie between x 8 and x 392. The first button row steps by 64, a button of 60 and
    // a gap of 4, so the sixth starts at 328 and is 64 wide to end at 392.
    form.controls = {
        {"Label1", ControlKind::label, 8, 8, 384, 258, ""},
        {"Command1", ControlKind::button, 8, 274, 60, 23, wording::translate("viewer", "前へ")},
        {"Command2", ControlKind::button, 72, 274, 60, 23, wording::translate("viewer", "次へ")},
        {"Command3", ControlKind::button, 136, 274, 60, 23, wording::translate("viewer", "上へ")},
        {"Command4", ControlKind::button, 200, 274, 60, 23, wording::translate("viewer", "下へ")},
        {"Command5", ControlKind::button, 264, 274, 60, 23, wording::translate("viewer", "編集")},
        {"Command6", ControlKind::button, 328, 274, 64, 23, wording::translate("viewer", "削除")},
        {"Command7", ControlKind::button, 8, 304, 124, 23,
         wording::translate("viewer", "接触面に追加")},
        {"Command8", ControlKind::button, 136, 304, 124, 23,
         wording::translate("viewer", "断層に追加")},
        {"Command9", ControlKind::button, 264, 304, 128, 23, wording::translate("viewer", "描画")},
        {"Command10", ControlKind::button, 8, 334, 252, 23,
         wording::translate("viewer", "選んだ接触面の構造等高線")},
        {"Text1", ControlKind::textBox, 8, 366, 384, 20, ""},
    };
    form.menus = {
        {"geomapfile",
         wording::translate("viewer", "ファイル"),
         {{"geomapopen", wording::translate("viewer", "地質図を開く")},
          {"geomapsave", wording::translate("viewer", "地質図を保存")}}},
    };
    return form;
}

}  // namespace viewer
