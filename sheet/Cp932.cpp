#include "sheet/Cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace sheet {

namespace {

// One conversion descriptor per direction and thread: opening one costs more than converting a
// whole sheet, and iconv descriptors must not be shared between threads.
class Converter {
  public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of input; false when a byte sequence is invalid or cannot be represented.
    bool convert(const char* input, std::size_t length, std::string& output) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        output.resize(length * 4 + 16);
        char* in = const_cast<char*>(input);
        std::size_t inLeft = length;
        std::size_t produced = 0;
        while (true) {
            char* out = output.data() + produced;
            std::size_t outLeft = output.size() - produced;
            std::size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            produced = output.size() - outLeft;
            if (result != static_cast<std::size_t>(-1)) {
                break;
            }
            if (errno != E2BIG) {
                return false;
            }
            output.resize(output.size() * 2);
        }
        char* out = output.data() + produced;
        std::size_t outLeft = output.size() - produced;
        if (iconv(handle_, nullptr, nullptr, &out, &outLeft) == static_cast<std::size_t>(-1)) {
            return false;
        }
        produced = output.size() - outLeft;
        output.resize(produced);
        return true;
    }

  private:
    iconv_t handle_;
};

// Characters go to and from UCS-4LE, which glibc converts itself, where UTF-32LE takes a module of
// its own, loaded at a process's first sheet. For CP932, whose characters are all in the Basic
// Multilingual Plane and none a surrogate, the two are the same bytes.
Converter& decoder() {
    thread_local Converter converter("UCS-4LE", "CP932");
    return converter;
}

Converter& encoder() {
    thread_local Converter converter("CP932", "UCS-4LE");
    return converter;
}

std::u32string fromUcs4Le(const std::string& bytes) {
    std::u32string text(bytes.size() / 4, U'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + 4 * i);
        text[i] = static_cast<char32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                        (static_cast<std::uint32_t>(b[3]) << 24));
    }
    return text;
}

}  // namespace

bool isAscii(std::string_view bytes) {
    unsigned char all = 0;
    for (char c : bytes) {
        all |= static_cast<unsigned char>(c);
    }
    return all < 0x80;
}

std::optional<std::u32string> decodeCp932(std::string_view bytes) {
    // CP932 maps every byte below 0x80 to the same code point, and none of them starts a
    // two-byte character. So only the bytes from the first beyond ASCII to the byte after the
    // last go through iconv (that byte may end a two-byte character), and the ASCII around them
    // is widened as it stands: a header record holds a few characters beyond ASCII in a thousand,
    // and a row record none.
    const auto beyondAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    const auto first = std::find_if(bytes.begin(), bytes.end(), beyondAscii);
    if (first == bytes.end()) {
        return std::u32string(bytes.begin(), bytes.end());
    }
    const auto last = std::find_if(bytes.rbegin(), bytes.rend(), beyondAscii).base();
    const auto end = last == bytes.end() ? last : last + 1;
    std::string converted;
    if (!decoder().convert(&*first, static_cast<std::size_t>(end - first), converted)) {
        return std::nullopt;
    }
    std::u32string text(bytes.begin(), first);
    text += fromUcs4Le(converted);
    text.append(end, bytes.end());
    return text;
}

std::optional<std::string> encodeCp932(std::u32string_view text) {
    bool ascii = true;
    for (char32_t c : text) {
        ascii = ascii && c < 0x80;
    }
    if (ascii) {
        return std::string(text.begin(), text.end());
    }
    std::string ucs4(text.size() * 4, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        for (int k = 0; k < 4; ++k) {
            ucs4[4 * i + k] = static_cast<char>((c >> (8 * k)) & 0xFF);
        }
    }
    std::string converted;
    if (!encoder().convert(ucs4.data(), ucs4.size(), converted)) {
        return std::nullopt;
    }
    return converted;
}

std::string toUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u32string fromUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        char32_t c = extra == 0   ? byte
                     : extra == 1 ? byte & 0x1F
                     : extra == 2 ? byte & 0x0F
                                  : byte & 0x07;
        ++i;
        for (int k = 0; k < extra && i < text.size(); ++k, ++i) {
            c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
        }
        out += c;
    }
    return out;
}

}  // namespace sheet
