#pragma once

#include <string_view>

#include "wording/Translation.h"

namespace sheet {

// A 10 m enlarged sheet has the header of its 50 m source; only the name nobex proposes for it,
// <six-digit code>_<column>_<row>.mem, tells it apart. True for a path whose file has that name.
bool hasEnlargedSheetName(std::string_view path);

// True for a file named as the agency names its sheets, <six-digit code>.mem.
bool hasSheetCodeName(std::string_view path);

// Whether a sheet read as a 50 m one may be an enlarged one, whose header's corners are those of
// its whole source rather than its own: named as nobex names them, or renamed from that name and
// written in whole metres as nobex writes them (ViewerSheet::inWholeMetres). A sheet under its
// code's own name is the sheet its header names, whole metres or not.
inline bool mayBeEnlargedSheet(std::string_view path, bool inWholeMetres) {
    return hasEnlargedSheetName(path) || (inWholeMetres && !hasSheetCodeName(path));
}

// Said where a 50 m reader is given a file of that name; nothing is refused.
inline constexpr const char* kEnlargedNameNote =
    WORDING_NOOP("viewer", "nobexの拡大図の名前です。拡大図はtolmar2で開いてください");

}  // namespace sheet
