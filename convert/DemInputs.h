#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "convert/DocumentStream.h"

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
// Endings are compared without regard to case. Only regular files are read: an input that is a
// FIFO, a device or a socket is refused before anything is read from it, as is a document of more
// than kLargestDocument bytes; the zips inside zips held open at one time may hold
// kLargestInnerZips bytes together. Throws ConvertError for an input that does not exist, is
// not a regular file or cannot be read, and for a broken zip.
void forEachDemDocument(const std::vector<std::filesystem::path>& inputs,
                        const std::function<void(DemDocument)>& visit);

// A document found in the inputs but not yet read: `read` gives its bytes as forEachDemDocument
// would, or throws the same ConvertError; `open` gives them as a stream instead, which refuses
// them as `read` would as they come, so that the document need not be held whole. One of the two
// is given, called once and from any thread. Reading takes at most `largestBytes`, what the file
// or the zip's directory says it holds (the read refuses more).
struct PendingDocument {
    std::string source;
    std::size_t largestBytes = 0;
    std::function<std::string()> read;
    std::function<std::unique_ptr<DocumentStream>()> open;
    // Whether the walk holds the document whole already: one inside a zip inside a zip is read by
    // the walk, as the zip holding it is held only while the walk is in it; `open` streams it
    // from memory.
    bool heldWhole = false;
};

// The documents of forEachDemDocument in the same order, each handed over with `open` before it
// is read, so that several can be read at once.
void forEachPendingDemDocument(const std::vector<std::filesystem::path>& inputs,
                               const std::function<void(PendingDocument)>& visit);

// The same documents in the same order, but only their first `headBytes` bytes each: enough to
// see what a document covers without reading it all.
void forEachDemDocumentHead(const std::vector<std::filesystem::path>& inputs, std::size_t headBytes,
                            const std::function<void(DemDocument)>& visit);

// A DEM10B file of the agency's, 843,750 tuples, is some 15 MB, 20 MB when it is all "データなし"
// (without data); twice that leaves room for other layouts of the same grid.
inline constexpr std::size_t kLargestDocument = 40 << 20;
// A zip of one mesh's DEM5 files is some 15 MB.
inline constexpr std::size_t kLargestInnerZips = 48 << 20;

}  // namespace convert
