#include "geo/WorldFile.h"

#include <cstdio>
#include <string>

#include "sheet/AtomicFile.h"

namespace geo {

namespace {

std::string line(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g\n", value);
    return text;
}

}  // namespace

std::filesystem::path worldFileOf(const std::filesystem::path& picture) {
    std::string extension = picture.extension().string();
    // The usual rule: first and last letter of the extension, then "w".
    std::string world = extension.size() >= 3
                            ? std::string(".") + extension[1] + extension.back() + "w"
                            : extension + "w";
    return std::filesystem::path(picture).replace_extension(world);
}

std::filesystem::path auxFileOf(const std::filesystem::path& picture) {
    return std::filesystem::path(picture.string() + ".aux.xml");
}

std::vector<std::filesystem::path> georeferenceFilesOf(const std::filesystem::path& picture) {
    return {worldFileOf(picture), auxFileOf(picture)};
}

void writeWorldFile(const std::filesystem::path& picture, const GeoExtent& extent, Datum datum,
                    int width, int height) {
    double across = (extent.east - extent.west) / width;
    double down = (extent.south - extent.north) / height;
    // A world file names the centre of the top-left pixel, not its corner.
    std::string world = line(across) + line(0) + line(0) + line(down) +
                        line(extent.west + across / 2) + line(extent.north + down / 2);
    sheet::writeFileAtomically(worldFileOf(picture), world, sheet::Durability::unflushed);
    // Longitude first, as the world file gives it, whatever order the system's axes have.
    std::string aux = "<PAMDataset>\n  <SRS dataAxisToSRSAxisMapping=\"2,1\">" +
                      std::string(wktOf(datum)) + "</SRS>\n</PAMDataset>\n";
    sheet::writeFileAtomically(auxFileOf(picture), aux, sheet::Durability::unflushed);
}

}  // namespace geo
