/*
 * Names a map file's entries for messages: each function fills a translated pattern with the
 * entry's index, unchanged, and then a name, in the order that %1 and %2 stand for.
 */
#include "geomap/EntryLabels.h"

#include "wording/Translation.h"

namespace geomap {

std::string unitLabel(std::size_t k, const std::string& name) {
    return wording::fill(wording::translate("geomap", "units[%1]（%2）"),
                         {std::to_string(k), name});
}

std::string contactLabel(std::size_t k, const std::string& baseOf) {
    return wording::fill(wording::translate("geomap", "contacts[%1]（%2の基底）"),
                         {std::to_string(k), baseOf});
}

std::string faultLabel(std::size_t k, const std::string& name) {
    return wording::fill(wording::translate("geomap", "faults[%1]（%2）"),
                         {std::to_string(k), name});
}

}  // namespace geomap
