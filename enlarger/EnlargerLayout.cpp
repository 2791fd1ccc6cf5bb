/*
 * Describes the enlarger's window as data: its outer size, its controls with their places and
 * starting texts, and its menus. The description is built anew on each call, so the menu captions
 * are looked up in the translation each time.
 */
#include "enlarger/EnlargerLayout.h"

#include "wording/Translation.h"

namespace enlarger {

using ui::ControlKind;

ui::FormLayout enlargerWindowLayout() {
    ui::FormLayout form;
    form.name = "Form1";
    form.caption = "Form1";
    form.outerWidth = 569;
    form.outerHeight = 369;
    // The form addresses text boxes by these names, as in setText for Text1. The pictures repeat
    // the sizes of its canvases, 238 × 238 and 249 × 241, and must change with them.
    form.controls = {
        {"Text1", ControlKind::textBox, 0, 0, 169, 25, "Location"},
        {"Text3", ControlKind::textBox, 0, 32, 65, 18, "maxhight"},
        {"Text4", ControlKind::textBox, 80, 32, 65, 18, "minhight"},
        {"Text2", ControlKind::textBox, 0, 56, 145, 18, "maxhight"},
        {"Command1", ControlKind::button, 224, 48, 57, 25, "nobex"},
        {"Text5", ControlKind::textBox, 272, 0, 97, 33, "Text5"},
        {"Picture1", ControlKind::picture, 8, 80, 238, 238, ""},
        {"Picture2", ControlKind::picture, 256, 80, 249, 241, ""},
    };
    form.menus = {
        {"open",
         wording::translate("enlarger", "ファイル"),
         {{"fopen", wording::translate("enlarger", "数値地図を開く")},
          {"fopendem", wording::translate("enlarger", "基盤地図情報を開く")},
          {"savefile", wording::translate("enlarger", "BMPで保存"), true},
          {"exit", wording::translate("enlarger", "終了"), true}}},
        {"drow", wording::translate("enlarger", "描画"), {}},
    };
    return form;
}

}  // namespace enlarger
