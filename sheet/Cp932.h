#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sheet {

// Sheet files are in code page 932. glibc's "CP932" is used rather than "SHIFT_JIS": the two differ
// on 0x5C and 0x7E and SHIFT_JIS cannot encode characters such as ～ or ① that place names use.

// Whether every byte is plain ASCII, which CP932 maps each to the same code point.
bool isAscii(std::string_view bytes);

// Decoded characters, or nothing when the bytes are not valid CP932.
std::optional<std::u32string> decodeCp932(std::string_view bytes);

// Encoded bytes, or nothing when a character has no CP932 form.
std::optional<std::string> encodeCp932(std::u32string_view text);

std::string toUtf8(std::u32string_view text);
std::u32string fromUtf8(std::string_view text);

}  // namespace sheet
