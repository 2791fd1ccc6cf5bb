/*
 * Joins a message into one line: "a.mem\nbad size" becomes "memtool: a.mem: bad size" and a final
 * newline.
 */
#include "memtool/FailureLine.h"

namespace memtool {

std::string failureLine(std::string_view message) {
    std::string line = "memtool: ";
    for (char c : message) {
        if (c == '\n') {
            line += ": ";
        } else {
            line += c;
        }
    }
    return line + "\n";
}

}  // namespace memtool
