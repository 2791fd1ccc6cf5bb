#pragma once

#include <string>
#include <string_view>

namespace convert {

// An XML document as UTF-8, whatever its declaration says it is in. Old DEM files are in
// Shift_JIS, which is read as CP932 like the sheets: the agency's Shift_JIS is Microsoft's.
// Whether a document whose first bytes (after any byte order mark) are given is in UTF-8: true
// for UTF-8 and for no declared encoding, false for Shift_JIS. Throws ConvertError naming `source`
// for any other encoding, as XmlText does.
bool isUtf8Document(std::string_view firstBytes, const std::string& source);

class XmlText {
  public:
    // Throws ConvertError naming `source` for an encoding other than UTF-8 and Shift_JIS, and for
    // bytes that are not valid in the declared one.
    XmlText(std::string_view bytes, const std::string& source);
    // The text may point into the object itself.
    XmlText(const XmlText&) = delete;
    XmlText& operator=(const XmlText&) = delete;

    // Valid while this object and the bytes it was made from live.
    std::string_view utf8() const { return text_; }
    // Whether the bytes were in UTF-8 already, and the text is they.
    bool givenInUtf8() const { return givenInUtf8_; }

  private:
    std::string converted_;
    std::string_view text_;
    bool givenInUtf8_ = true;
};

}  // namespace convert
