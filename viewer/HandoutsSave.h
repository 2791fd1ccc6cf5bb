#pragma once

#include <memory>
#include <optional>

#include "handouts/BedsMap.h"
#include "handouts/MapPage.h"

namespace viewer {

class Form1;

// What the map shows, as a page or a block draws it: the drawing at its interval on the sheet in
// use, with the traced plane and its beds while they are in use.
struct WindowDrawing {
    std::unique_ptr<handouts::BedsMap> geology;
    std::unique_ptr<handouts::PageSheet> sheet;
    handouts::MapChoice choice;
};
// `trueCells`: the cells at their sizes on the ground, for a page at a true scale; otherwise the
// window's square cells.
WindowDrawing windowDrawing(const Form1& form, bool trueCells);

// The page's texts in the windows' language.
std::string sayInWindow(const char* source);

// PDF保存 and 印刷: the map page of what the map shows, written as a PDF the user names or sent
// to a printer the user chooses.
class HandoutsSave {
  public:
    explicit HandoutsSave(Form1& form) : form_(form) {}

    void savePdf();
    void print();

  private:
    handouts::Page page() const;
    Form1& form_;
};

}  // namespace viewer
