#include "convert/XmlText.h"

#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>

#include "convert/ConvertError.h"
#include "convert/DemInputs.h"
#include "sheet/Cp932.h"

namespace convert {

namespace {

// The encoding named by the XML declaration, read by the XML reader itself from the text up to
// the first '>', which ends the declaration when there is one; empty when there is none.
QString declaredEncoding(std::string_view bytes) {
    std::size_t end = bytes.find('>');
    std::string_view head = bytes.substr(0, end == std::string_view::npos ? bytes.size() : end + 1);
    QXmlStreamReader reader(QString::fromLatin1(head.data(), static_cast<qsizetype>(head.size())));
    reader.readNext();
    return reader.documentEncoding().toString();
}

bool namesShiftJis(const QString& declared) {
    const QString encoding = declared.toLower();
    static const std::array<QString, 9> kNames = {"shift_jis",   "shift-jis", "sjis",
                                                  "x-sjis",      "ms_kanji",  "csshiftjis",
                                                  "windows-31j", "cp932",     "ms932"};
    for (const QString& name : kNames) {
        if (encoding == name) {
            return true;
        }
    }
    return false;
}

// The first byte of a CP932 character of two bytes.
bool isCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace

bool isUtf8Document(std::string_view firstBytes, const std::string& source) {
    QString encoding = declaredEncoding(firstBytes);
    if (encoding.isEmpty() || encoding.toLower() == "utf-8" || encoding.toLower() == "utf8") {
        return true;
    }
    if (!namesShiftJis(encoding)) {
        throw ConvertError(source + "\nThe encoding \"" + encoding.toStdString() +
                           "\" is not supported (UTF-8 and Shift_JIS are)");
    }
    return false;
}

XmlText::XmlText(std::string_view bytes, const std::string& source) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.remove_prefix(kUtf8Mark.size());
    }
    if (isUtf8Document(bytes, source)) {
        text_ = bytes;
        return;
    }
    givenInUtf8_ = false;
    // A piece at a time, cut between characters, so that the decoded text, four bytes a
    // character, is never held for the whole file.
    // The text in UTF-8 is held to the size of the largest document too: half-width kana take
    // three times their bytes.
    constexpr std::size_t kPieceBytes = 1 << 20;
    converted_.reserve(std::min(bytes.size() * 3, kLargestDocument));
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = at;
        while (end < bytes.size() && end - at < kPieceBytes) {
            end += isCp932LeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
        }
        auto decoded = sheet::decodeCp932(bytes.substr(at, end - at));
        if (!decoded) {
            throw ConvertError(source + "\nHas bytes that are not Shift_JIS (CP932)");
        }
        const std::string piece = sheet::toUtf8(*decoded);
        if (converted_.size() + piece.size() > kLargestDocument) {
            throw ConvertError(source + "\nMore than " + std::to_string(kLargestDocument >> 20) +
                               " MB in UTF-8");
        }
        converted_ += piece;
        at = end;
    }
    text_ = converted_;
}

}  // namespace convert
