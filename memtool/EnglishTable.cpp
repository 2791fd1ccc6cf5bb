/*
 * Looks up a text's English by binary search in a table compiled into the program, and installs
 * that lookup as the translation hook. A figure in Japanese removes the hook for as long as its
 * language object lives.
 */
#include "memtool/EnglishTable.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <tuple>

#include "wording/Translation.h"

namespace memtool {

namespace {

struct English {
    std::string_view context, source, translation;
};

// The rows must be sorted by context, then source, in byte order, or the binary search misses
// entries.
constexpr English kEnglish[] = {
#include "EnglishTable.inc"
};

}  // namespace

const char* englishOf(const char* context, const char* source) {
    const auto key = std::tuple(std::string_view(context), std::string_view(source));
    const auto* found = std::lower_bound(std::begin(kEnglish), std::end(kEnglish), key,
                                         [](const English& entry, const auto& k) {
                                             return std::tie(entry.context, entry.source) < k;
                                         });
    // For an absent text the search stops at a neighbour or the end.
    if (found == std::end(kEnglish) || std::tie(found->context, found->source) != key) {
        return nullptr;
    }
    return found->translation.data();
}

void speakEnglish() {
    wording::install([](const char* context, const char* source) {
        const char* english = englishOf(context, source);
        return std::string(english ? english : source);
    });
}

FigureLanguage::FigureLanguage(bool japanese) {
    if (japanese) {
        wording::install(nullptr);
    }
}

FigureLanguage::~FigureLanguage() {
    speakEnglish();
}

}  // namespace memtool
