#pragma once

#include <string>
#include <vector>

namespace ui {

enum class ControlKind { textBox, borderlessTextBox, button, label, picture, progressBar };

// One control of a window: pixel position and size in the window's client area at 96 dpi, and
// the text or caption it starts with.
struct ControlSpec {
    std::string name;
    ControlKind kind;
    int left, top, width, height;
    std::string text;
};

struct MenuEntrySpec {
    std::string name;
    std::string caption;
    bool startsGroup = false;  // a separator stands before it
};

// A menu of the menu bar; a menu without entries is itself the command.
struct MenuSpec {
    std::string name;
    std::string caption;
    std::vector<MenuEntrySpec> entries;
};

// A window as data: the Qt binding builds it, the scripted window in the tests starts from the same
// texts, so both agree on what a control shows before the logic touches it.
struct FormLayout {
    std::string name;  // "Form1", "Form2", "Form3"
    std::string caption;
    int outerWidth, outerHeight;
    bool fixedDialog = false;  // fixed border, no maximise or minimise
    std::vector<ControlSpec> controls;
    std::vector<MenuSpec> menus;
};

}  // namespace ui
