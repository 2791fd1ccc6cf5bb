#pragma once

#include <string>

#include "cutfiles/ModelLayout.h"

namespace cutfiles {

// The language the words in a file are in: the reader's, as wording::translate gives it, or
// Japanese, the texts' own.
enum class FileLanguage { reader, japanese };

// A text of `context` in the file's language; the source is marked with WORDING_NOOP where it is
// written, so that the translation tools find it.
std::string fileText(FileLanguage language, const char* context, const char* source);

// What is engraved on a layer's main piece and printed on its page: sheet code, place name,
// layer number and the elevation it starts at.
std::string layerLabel(const SheetModel& sheet, int layerNumber, int lowerBoundMetres);

// The model drawing's own legend: "100ｍ間隔14枚必要です".
std::string cardCountText(FileLanguage language, int intervalMetres, std::size_t layers);

}  // namespace cutfiles
