#pragma once

#include <string>
#include <string_view>

namespace memtool {

// "memtool: <message>\n", on one line whatever the message: the libraries and the windows' logic
// put the file on a line of its own above the reason, as a message box shows them, and memtool
// says "<file>: <reason>".
std::string failureLine(std::string_view message);

}  // namespace memtool
