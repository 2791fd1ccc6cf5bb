/*
 * Turns a path into text for a message by walking its bytes from front to back. At each position
 * the decoder yields either one well-formed UTF-8 character with its length or nothing. A decoded
 * character is copied unchanged or escaped, and a byte that starts no valid character is escaped
 * alone.
 */
#include "sheet/DisplayPath.h"

#include <cstdio>
#include <optional>
#include <string_view>

namespace sheet {

namespace {

struct Decoded {
    char32_t character;
    std::size_t length;
};

// The character that starts `text` when it is well-formed UTF-8 (shortest form, no surrogate).
std::optional<Decoded> decodeUtf8(std::string_view text) {
    // Needs at least one byte, as the lead is read before any size check.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return Decoded{lead, 1};
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) {
        return std::nullopt;
    }
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
    char32_t character = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        character = (character << 6) | (byte(k) & 0x3F);
    }
    // Indexed by length, the least character that needs that many bytes: C0 80 decodes to 0, below
    // 0x80, and is refused.
    const char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < shortest[length] || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF)) {
        return std::nullopt;
    }
    return Decoded{character, length};
}

bool shownAsEscape(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool direction =
        c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return control || direction;
}

}  // namespace

std::string displayPath(const std::filesystem::path& path) {
    const std::string& text = path.native();
    std::string shown;
    shown.reserve(text.size());
    char escape[16];
    for (std::size_t at = 0; at < text.size();) {
        std::optional<Decoded> decoded = decodeUtf8(std::string_view(text).substr(at));
        if (!decoded) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[at]));
            shown += escape;
            // Passing over one byte only lets a valid character right after a broken sequence
            // still be found.
            ++at;
            continue;
        }
        if (!shownAsEscape(decoded->character)) {
            shown.append(text, at, decoded->length);
        } else if (decoded->character < 0x80) {
            std::snprintf(escape, sizeof escape, "\\x%02x",
                          static_cast<unsigned>(decoded->character));
            shown += escape;
        } else {
            std::snprintf(escape, sizeof escape, "\\u%04x",
                          static_cast<unsigned>(decoded->character));
            shown += escape;
        }
        at += decoded->length;
    }
    return shown;
}

}  // namespace sheet
