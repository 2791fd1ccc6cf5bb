#pragma once

#include <string_view>

#include "sheet/CellSpacing.h"
#include "wording/Translation.h"

namespace viewer {

// Every value in which the viewer of enlarged 10 m sheets differs from the viewer of 50 m sheets.
// The two programs are built from the same code and differ in nothing but the record they pass.
struct ViewerParams {
    std::string_view programName;  // the command, which also names the program's settings
    int cellSpacingMetres;         // ground distance between neighbouring cells
    float sectionMetresPerPixel;   // vertical scale of the section at 1:1
    int sectionBaselineY;          // pixel row of 0 m in the section picture
    // The texts are sources for wording::translate, shown in the reader's language; %1 is the
    // place name.
    const char* mainCaption;
    std::string_view scaleBarLabel;
    const char* loadingText;       // while a sheet is read
    const char* openQuestionText;  // the question before loading
    bool showsGeoReadout;
    bool showsNeighbourButtons;
    bool loaderShowsProgress;  // the loader, not the tint map, sets up and shows the progress bar
    bool viewsEnlargedSheets;  // the header's corners are the source sheet's, not the map's

    int mainOuterWidth;
    int mainOuterHeight;
    int statusWidth;  // Text1
    int progressLeft;
    int progressWidth;
    int sectionOuterWidth;
    int sectionOuterHeight;
    int sectionPictureWidth;
    int sectionPictureHeight;
};

inline constexpr ViewerParams tolmarParams{
    .programName = "tolmar",
    .cellSpacingMetres = sheet::kSheetCellMetres,
    .sectionMetresPerPixel = 25.0f,
    .sectionBaselineY = 250,
    .mainCaption = WORDING_NOOP("viewer", "tolmar(国土地理院数値地図用)"),
    .scaleBarLabel = "0         1         2Km",
    .loadingText = WORDING_NOOP("viewer", "%1を読み込み中です"),
    .openQuestionText = WORDING_NOOP("viewer", "%1を開いてよろしいか？"),
    .showsGeoReadout = true,
    .showsNeighbourButtons = true,
    .loaderShowsProgress = false,
    .viewsEnlargedSheets = false,
    .mainOuterWidth = 490,
    .mainOuterHeight = 547,
    .statusWidth = 169,
    .progressLeft = 64,
    .progressWidth = 353,
    .sectionOuterWidth = 503,
    .sectionOuterHeight = 296,
    .sectionPictureWidth = 489,
    .sectionPictureHeight = 257,
};

inline constexpr ViewerParams tolmar2Params{
    .programName = "tolmar2",
    .cellSpacingMetres = sheet::kEnlargedCellMetres,
    .sectionMetresPerPixel = 5.0f,
    .sectionBaselineY = 400,
    .mainCaption = WORDING_NOOP("viewer", "tolmar2(５倍拡大図用)"),
    .scaleBarLabel = "0        200     400m",
    .loadingText = WORDING_NOOP("viewer", "%1の一部を読み込み中です"),
    .openQuestionText = WORDING_NOOP("viewer", "%1の一部を開いてよろしいか？"),
    .showsGeoReadout = false,
    .showsNeighbourButtons = false,
    .loaderShowsProgress = true,
    .viewsEnlargedSheets = true,
    .mainOuterWidth = 490,
    .mainOuterHeight = 540,
    .statusWidth = 185,
    .progressLeft = 48,
    .progressWidth = 369,
    .sectionOuterWidth = 502,
    .sectionOuterHeight = 449,
    .sectionPictureWidth = 489,
    .sectionPictureHeight = 409,
};

}  // namespace viewer
