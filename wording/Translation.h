#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// The programs' texts are written in the code in Japanese, the language their readers were first
// given; a translator installed at start gives them in the reader's language. Without one, a text
// is its Japanese source, byte for byte.
namespace wording {

// Gives the text of `source` in the reader's language, or nothing to keep the source.
using Translator = std::function<std::string(const char* context, const char* source)>;

// Installs the translator for the rest of the run (an empty one goes back to the sources). Texts
// are translated without a lock, so this is done before any window is built or any worker starts.
void install(Translator translator);

// `context` groups the texts as the translation files do: by the window or the room that shows
// them. Both are literals, so that the translation tools find them in the code.
std::string translate(const char* context, const char* source);

// Marks a text kept in a constant to be translated where it is shown, with its context, so that
// the translation tools find it: translate(context, constant) then gives its translation.
#define WORDING_NOOP(context, source) source

// Puts the values in place of %1 … %9, so that a translation may place them where its language
// wants them. A value is not searched again for markers.
std::string fill(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace wording
