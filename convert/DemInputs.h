#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace convert {

// One XML document found in the inputs, with the name messages give it: its path, and inside a
// zip the path joined with the entries ("PackDLMap.zip/FG-GML-5339-45-DEM10B.zip/....xml").
struct DemDocument {
    std::string source;
    std::string bytes;
};

// Hands every XML document the inputs hold to `visit`, one at a time and in a fixed order, so
// that a batch never holds more than one document's bytes:
// - a file ending in .zip is read as a zip, any other file as XML;
// - a folder is walked, with its subfolders, for files ending in .xml and .zip, in name order;
// - inside a zip, entries ending in .xml are documents and entries ending in .zip are read as
//   zips in turn, as the agency packs its downloads (a zip of zips of XML files); this goes four
//   zips deep, and a deeper one is refused. Other entries are passed over.
// Endings are compared without regard to case. Throws ConvertError for an input that does not
// exist or cannot be read and for a broken zip.
void forEachDemDocument(const std::vector<std::filesystem::path>& inputs,
                        const std::function<void(DemDocument)>& visit);

}  // namespace convert
