#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "convert/TextWindow.h"

namespace convert {

// A DEM file declares no entities. Whatever a document's DTD declares, all its references
// together may expand to this many characters: the XML reader's own limit is per reference only.
inline constexpr std::size_t kEntityExpansionBudget = 1 << 20;

// The entities a document's DTD declares, by name, and how many characters their references may
// still expand to, all together.
struct DeclaredEntities {
    std::map<std::string, std::string> values;  // UTF-8
    std::size_t expansionLeft = 0;
};

// Reads the content of a gml:tupleList element from the window, which stands just after the start
// tag, a window at a time: the text between markup is read by readTupleList as it comes, CDATA
// sections give their text, character references (&#x5730;), the five predefined entities and
// declared entities their characters, comments and processing instructions nothing. The XML
// reader never holds the list, whatever it holds, and the list is never held whole. Leaves the
// window at the end tag's "</" and returns how many line ends the content holds. Throws
// TupleListError (TupleListTooLong beyond `capacity`) for a tuple that is not "kind,value", for
// an element inside the list, and for a list that does not end.
std::size_t readTupleListElement(TextWindow& window, DeclaredEntities& entities,
                                 std::vector<float>& metres, std::size_t capacity);

}  // namespace convert
