#pragma once

#include <functional>
#include <ostream>

namespace memtool {

// Runs a program's body. Whatever it throws and no command caught ends the program with
// "memtool: <reason>" and exit 1, as any other failure, instead of an abort.
int withLastResort(const std::function<int()>& body, std::ostream& err);

}  // namespace memtool
