/*
 * Builds the file name a picture is written to and the question asked before writing it, with
 * letter case ignored in both the extension and the drive test.
 */
#include "viewer/PictureName.h"

#include "wording/Translation.h"

namespace viewer {

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool endsWithBmp(std::string_view name) {
    constexpr std::string_view kExtension = ".bmp";
    // Checked first because the subtraction below is unsigned and would wrap for a name shorter
    // than four characters.
    if (name.size() < kExtension.size()) {
        return false;
    }
    std::string_view tail = name.substr(name.size() - kExtension.size());
    for (std::size_t k = 0; k < tail.size(); ++k) {
        if (lowerAscii(tail[k]) != kExtension[k]) {
            return false;
        }
    }
    return true;
}

bool startsWithDrive(std::string_view name) {
    // At least three characters, so saveQuestion can cut at index 3: "C:\" alone leaves an empty
    // rest.
    return name.size() >= 3 && lowerAscii(name[0]) >= 'a' && lowerAscii(name[0]) <= 'z' &&
           name[1] == ':' && (name[2] == '\\' || name[2] == '/');
}

}  // namespace

std::string pictureFileName(std::string_view chosen) {
    std::string name(chosen);
    if (!endsWithBmp(name)) {
        name += ".bmp";
    }
    return name;
}

std::string saveQuestion(std::string_view chosen) {
    if (startsWithDrive(chosen)) {
        return wording::fill(wording::translate("viewer", "%1ドライブに%2を保存してよろしいか？"),
                             {chosen.substr(0, 1), chosen.substr(3)});
    }
    return wording::fill(wording::translate("viewer", "%1を保存してよろしいか？"), {chosen});
}

}  // namespace viewer
