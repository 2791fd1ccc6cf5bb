// A tuple list's text after one byte that sets how many cells it may fill: either a clear
// TupleListError or cells within that capacity, each a finite value or NaN, and as many as the
// text has tuples.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "convert/TupleList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t capacity = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<float> metres;
    try {
        convert::readTupleList(text, metres, capacity);
    } catch (const convert::TupleListError&) {
        if (metres.size() > capacity) {
            std::abort();
        }
        return 0;
    }
    std::size_t tuples = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool blank = text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t';
        const bool startsTuple = !blank && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\n' ||
                                            text[i - 1] == '\r' || text[i - 1] == '\t');
        tuples += startsTuple ? 1 : 0;
    }
    if (metres.size() != tuples || metres.size() > capacity) {
        std::abort();
    }
    for (float value : metres) {
        if (std::isinf(value)) {
            std::abort();
        }
    }
    return 0;
}
