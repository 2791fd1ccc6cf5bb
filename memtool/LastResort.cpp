/*
 * Runs a body and returns its own exit code, or reports what it threw on err and returns kBadInput
 * instead.
 */
#include "memtool/LastResort.h"

#include <exception>

#include "memtool/Cli.h"
#include "memtool/FailureLine.h"

namespace memtool {

int withLastResort(const std::function<int()>& body, std::ostream& err) {
    try {
        return body();
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
    } catch (...) {
        err << "memtool: an unknown failure\n";
    }
    return kBadInput;
}

}  // namespace memtool
