#pragma once

#include <string>
#include <vector>

#include "handouts/Page.h"
#include "ui/Canvas.h"

namespace handouts {

// The font every page is set in, embedded in the files: it has the Japanese texts and the
// English ones.
inline constexpr char kPageFont[] = "Noto Sans CJK JP";

// The pages as a PDF file's bytes, one page each, each of its own size; the fonts embedded.
std::string pdfBytes(const std::vector<Page>& pages);
// One page as an SVG file's bytes, its texts as the font's outlines, so that it looks the same
// wherever it is opened.
std::string svgBytes(const Page& page);
// The page as a picture of `dotsPerMm` pixels a millimetre on white: what a printer is sent.
ui::Canvas pagePicture(const Page& page, double dotsPerMm);

// How wide a text is set, millimetres, for the layout to make room for it.
double textWidthMm(const std::string& text, double sizeMm, bool bold = false);

}  // namespace handouts
