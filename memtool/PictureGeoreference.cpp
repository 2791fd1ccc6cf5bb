/*
 * Names the files that go beside a map picture and writes them, or tells why there are none.
 * pictureFiles lets a caller guard those files beforehand, so its list has to cover whatever
 * georeferencePicture writes.
 */
#include "memtool/PictureGeoreference.h"

#include "geo/WorldFile.h"

namespace memtool {

OutputFiles pictureFiles(const std::filesystem::path& picture) {
    if (picture == "-") {
        return {picture, {}};
    }
    return {picture, geo::georeferenceFilesOf(picture)};
}

void georeferencePicture(const std::optional<geo::MapPlacement>& placement, bool enlarged,
                         const std::filesystem::path& sheet, const std::filesystem::path& picture,
                         std::ostream& err) {
    // The placement alone decides whether files are written; `enlarged` only picks the wording of
    // the note, and having no placement is not an error.
    if (placement) {
        geo::writeMapWorldFile(picture, *placement);
    } else if (enlarged) {
        err << "memtool: note: " << picture.string() << ": no world file; the place of "
            << sheet.string() << " is known from its name <code>_<x>_<y>.mem or from --at\n";
    } else {
        err << "memtool: note: " << picture.string() << ": no world file; " << sheet.string()
            << " is in whole metres as an enlarged sheet is, whose corners are its source's, and "
               "its place is known from its name <code>_<x>_<y>.mem or from --at\n";
    }
}

}  // namespace memtool
