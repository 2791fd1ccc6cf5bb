/*
 * Describes the viewer's four windows as plain data: captions, sizes, controls and menus. Each
 * function fills a ui::FormLayout and returns it without creating a window. The names given here
 * are the keys by which the form's code later sets texts, visibility and enabled state, so a
 * renamed control or menu entry must be renamed there too. Control names repeat from window to
 * window, and only the form's name tells them apart.
 */
#include "viewer/ViewerLayout.h"

#include "viewer/BlockWindow.h"
#include "wording/Translation.h"

namespace viewer {

using ui::ControlKind;

ui::FormLayout mainWindowLayout(const ViewerParams& params) {
    ui::FormLayout form;
    form.name = "Form1";
    form.caption = wording::translate("viewer", params.mainCaption);
    form.outerWidth = params.mainOuterWidth;
    form.outerHeight = params.mainOuterHeight;
    // Each control gives its name, kind, left, top, width, height and first text. "Location",
    // "strike" and "dip" are also written by the form when it goes back to its idle state, so they
    // should change together. Text8 starts at 232 on the same line as Text1, which leaves room for
    // a statusWidth of up to 232. The direction buttons form a cross around (440, 400); Command2
    // to Command5 are north, east, west and south, which is not the order of the Direction values.
    form.controls = {
        {"Text1", ControlKind::textBox, 0, 0, params.statusWidth, 25, "Location"},
        {"Text3", ControlKind::textBox, 0, 32, 65, 18, "maxhight"},
        {"Text4", ControlKind::textBox, 80, 32, 65, 18, "minhight"},
        {"Text2", ControlKind::textBox, 160, 32, 145, 18, ""},
        {"Text8", ControlKind::textBox, 232, 8, 113, 18, "longitude"},
        {"Text9", ControlKind::textBox, 352, 8, 113, 18, "latitude"},
        {"Text7", ControlKind::textBox, 352, 32, 41, 18, "hight"},
        {"Text5", ControlKind::textBox, 416, 56, 49, 18, "X="},
        {"Text6", ControlKind::textBox, 416, 80, 49, 18, "Y="},
        {"Text10", ControlKind::textBox, 416, 128, 57, 18, "strike"},
        {"Text11", ControlKind::textBox, 416, 160, 57, 18, "dip"},
        {"Command1", ControlKind::button, 416, 184, 57, 17,
         wording::translate("viewer", "取り消し")},
        {"Picture1", ControlKind::picture, 8, 56, 406, 422, ""},
        {"Command2", ControlKind::button, 440, 368, 25, 25, wording::translate("viewer", "北")},
        {"Command4", ControlKind::button, 416, 400, 25, 25, wording::translate("viewer", "西")},
        {"Command3", ControlKind::button, 464, 400, 25, 25, wording::translate("viewer", "東")},
        {"Command5", ControlKind::button, 440, 432, 25, 25, wording::translate("viewer", "南")},
        {"Text12", ControlKind::borderlessTextBox, 8, 464, 265, 18, "Text12"},
        {"Text13", ControlKind::borderlessTextBox, 304, 472, 113, 18,
         std::string(params.scaleBarLabel)},
        {"ProgressBar1", ControlKind::progressBar, params.progressLeft, 504, params.progressWidth,
         17, ""},
    };
    // Each menu has a name, a caption and its entries. A true after an entry's caption starts a
    // new group, as at "savefile" and "exit". The names "savetrace" and "beds" are the ones the
    // form disables when a new sheet is adopted.
    form.menus = {
        {"open",
         wording::translate("viewer", "ファイル"),
         // Opening, then saving, then the exit last, as desktop menus end; the window puts the
         // recent sheets in a group of their own before the exit.
         {{"fopen", wording::translate("viewer", "数値地図を開く")},
          {"fopendem", wording::translate("viewer", "基盤地図情報を開く")},
          {"savefile", wording::translate("viewer", "BMPで保存"), true},
          {"cutsave", wording::translate("viewer", "模型用型紙を保存")},
          {"savetrace", wording::translate("viewer", "露頭線をGeoJSONで保存")},
          {"savepng", wording::translate("viewer", "PNGで保存")},
          {"savepdf", wording::translate("viewer", "PDF保存")},
          {"print", wording::translate("viewer", "印刷")},
          {"exit", wording::translate("viewer", "終了"), true}}},
        {"picturedrow",
         wording::translate("viewer", "描画"),
         {{"drow", wording::translate("viewer", "地:形図描画")},
          {"contour", wording::translate("viewer", "等高線")},
          {"model", wording::translate("viewer", "地形図模型用")},
          {"block", wording::translate("viewer", "立体図")}}},
        {"shot",
         wording::translate("viewer", "処理"),
         {{"profile", wording::translate("viewer", "断面")},
          {"outcorp", wording::translate("viewer", "露頭線")},
          {"beds", wording::translate("viewer", "地層")},
          {"threepoint", wording::translate("viewer", "三点法")},
          {"geomap", wording::translate("viewer", "地質図")}}},
    };
    // Downloads make 50 m sheets, which the viewer of enlarged sheets does not open.
    if (params.viewsEnlargedSheets) {
        // Looks only in the first menu, so the file menu has to stay at the front of the list for
        // the entry to be found.
        std::erase_if(form.menus.front().entries,
                      [](const ui::MenuEntrySpec& entry) { return entry.name == "fopendem"; });
    }
    return form;
}

ui::FormLayout sectionWindowLayout(const ViewerParams& params) {
    ui::FormLayout form;
    form.name = "Form2";
    form.caption = wording::translate("viewer", "断面図");
    form.outerWidth = params.sectionOuterWidth;
    form.outerHeight = params.sectionOuterHeight;
    // The top row has little room to spare: Command4 ends at 283, Command5 runs from 289 to 346,
    // Text2 from 350 to 430, and Command2 starts at 432. A wider button means moving its
    // neighbours. The row ends at 26, above the picture's top at 32.
    form.controls = {
        {"Text1", ControlKind::textBox, 16, 8, 113, 18, ""},
        {"Command1", ControlKind::button, 136, 8, 33, 17, wording::translate("viewer", "等倍")},
        {"Command3", ControlKind::button, 176, 8, 33, 17, wording::translate("viewer", "強調")},
        {"Command2", ControlKind::button, 432, 8, 57, 17, wording::translate("viewer", "取り消し")},
        {"Picture1", ControlKind::picture, 8, 32, params.sectionPictureWidth,
         params.sectionPictureHeight, ""},
        // Added beside the buttons the window always had, wide enough for their English at 8
        // points: "Save Image", "Apparent 90ﾟ".
        {"Command4", ControlKind::button, 215, 8, 68, 17, wording::translate("viewer", "画像保存")},
        {"Command5", ControlKind::button, 289, 8, 57, 17, wording::translate("viewer", "SVG保存")},
        {"Text2", ControlKind::textBox, 350, 8, 80, 18, ""},
    };
    return form;
}

ui::FormLayout blockWindowLayout() {
    ui::FormLayout form;
    form.name = "Form4";
    form.caption = wording::translate("viewer", "立体図");
    // The window's size follows the picture's. The picture starts at 8, so 16 more in width leaves
    // 8 on its right; it starts at 32, so 48 more in height leaves 16 below it. Moving the picture
    // in the list below means changing these sums.
    form.outerWidth = BlockWindow::kWidth + 16;
    form.outerHeight = BlockWindow::kHeight + 48;
    form.controls = {
        {"Command1", ControlKind::button, 8, 6, 80, 20, wording::translate("viewer", "画像保存")},
        {"Text1", ControlKind::textBox, 96, 7, 180, 18, ""},
        {"Picture1", ControlKind::picture, 8, 32, BlockWindow::kWidth, BlockWindow::kHeight, ""},
    };
    return form;
}

ui::FormLayout intervalDialogLayout() {
    ui::FormLayout form;
    form.name = "Form3";
    form.caption = wording::translate("viewer", "標高間隔");
    form.outerWidth = 242;
    form.outerHeight = 87;
    form.fixedDialog = true;
    // The controls nearly fill the fixed size: Command3 ends at 176 + 57 = 233 of 242 across, and
    // the lower row at 56 + 25 = 81 of 87 down. The label ends at 169, just before Command3, so a
    // longer translation has no room to widen.
    form.controls = {
        {"Label1", ControlKind::label, 24, 16, 145, 25,
         wording::translate("viewer", "標高間隔をUP･DOWNボタン　　　　　　で決めてください")},
        {"Command3", ControlKind::button, 176, 8, 57, 25, "OK"},
        {"Command1", ControlKind::button, 8, 56, 41, 25, "DOWN"},
        {"Text1", ControlKind::textBox, 56, 56, 41, 25, ""},
        {"Command2", ControlKind::button, 104, 56, 41, 25, "UP"},
    };
    return form;
}

}  // namespace viewer
