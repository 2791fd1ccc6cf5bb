/*
 * Keeps one translator for the whole program in a function-local static, which install replaces
 * and translate consults at each call; fill works on the resulting text and does not touch the
 * translator.
 */
#include "wording/Translation.h"

namespace wording {

namespace {

Translator& installed() {
    static Translator translator;
    return translator;
}

}  // namespace

void install(Translator translator) {
    installed() = std::move(translator);
}

std::string translate(const char* context, const char* source) {
    const Translator& translator = installed();
    return translator ? translator(context, source) : std::string(source);
}

std::string fill(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const bool marker =
            text[k] == '%' && k + 1 < text.size() && text[k + 1] >= '1' && text[k + 1] <= '9';
        const std::size_t index = marker ? static_cast<std::size_t>(text[k + 1] - '1') : 0;
        // A marker without a value stays as written: with one value, "%1 %2" keeps its "%2". Only
        // one digit counts, so "%12" gives the first value followed by "2".
        if (marker && index < values.size()) {
            filled += values.begin()[index];
            ++k;
        } else {
            filled += text[k];
        }
    }
    return filled;
}

}  // namespace wording
