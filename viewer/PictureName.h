#pragma once

#include <string>
#include <string_view>

namespace viewer {

// The file a picture is written to: the name chosen in the save dialog, with ".bmp" added only
// when it does not end so already (in any case), so the dialog's overwrite question concerns the
// file that is written.
std::string pictureFileName(std::string_view chosen);

// The confirmation before a picture is written. A name with a drive letter ("C:\maps\kofu")
// reads "Cドライブにmaps\kofuを保存してよろしいか？"; any other name is shown whole.
std::string saveQuestion(std::string_view chosen);

}  // namespace viewer
