#include "XmlText.h"

#include <QString>
#include <QXmlStreamReader>
#include <array>

#include "ConvertError.h"
#include "Cp932.h"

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

}  // namespace

XmlText::XmlText(std::string_view bytes, const std::string& source) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.remove_prefix(kUtf8Mark.size());
    }
    QString encoding = declaredEncoding(bytes);
    if (encoding.isEmpty() || encoding.toLower() == "utf-8" || encoding.toLower() == "utf8") {
        text_ = bytes;
        return;
    }
    if (!namesShiftJis(encoding)) {
        throw ConvertError(source + "\n文字コード「" + encoding.toStdString() +
                           "」には対応していません（UTF-8とShift_JISに対応しています）");
    }
    auto decoded = sheet::decodeCp932(bytes);
    if (!decoded) {
        throw ConvertError(source + "\nShift_JIS（CP932）として読めないバイトがあります");
    }
    converted_ = sheet::toUtf8(*decoded);
    text_ = converted_;
}

}  // namespace convert
