/*
 * Makes the converter's input for tests: DEM documents as XML text, their height tuples, and zip
 * archives around them. The builder's fields are pasted into a fixed GML frame and then encoded as
 * the document declares. Small archives are built from strings in memory, while a large one gets
 * its data from a callback that produces it piece by piece as libzip compresses. Failures of
 * libzip or of the encoding throw, so a test never goes on with a broken fixture.
 */
#include "DemFixture.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "SheetFixture.h"
#include "sheet/Cp932.h"

namespace fixture {

// Fields go in without XML escaping, so markup put into one becomes part of the document. The
// grid's high corner is inclusive: low 0 with 3 columns gives high 2. The number of tuples is not
// tied to the grid's size, so the two can be made to disagree.
std::string DemBuilder::text() const {
    // An empty start point leaves the whole element out instead of writing an empty one.
    std::string startElement =
        startPoint.empty() ? "" : "<gml:startPoint>" + startPoint + "</gml:startPoint>\n";
    std::string list;
    for (const std::string& tuple : tuples) {
        list += tuple + "\n";
    }
    return "<?xml version=\"1.0\" encoding=\"" + encoding +
           "\"?>\n"
           "<Dataset xmlns:gml=\"http://www.opengis.net/gml/3.2\" gml:id=\"Dataset1\">\n"
           "<gml:description>" +
           description +
           "</gml:description>\n"
           "<DEM gml:id=\"DEM001\">\n"
           "<devDate gml:id=\"DEM001-2\"><gml:timePosition>" +
           date +
           "</gml:timePosition></devDate>\n"
           "<type>10mメッシュ（標高）</type>\n"
           "<mesh>" +
           mesh +
           "</mesh>\n"
           "<coverage gml:id=\"DEM001-3\">\n"
           "<gml:boundedBy><gml:Envelope srsName=\"" +
           srsName +
           "\"><gml:lowerCorner>35.666666667 139.625</gml:lowerCorner>"
           "<gml:upperCorner>35.75 139.75</gml:upperCorner></gml:Envelope></gml:boundedBy>\n"
           "<gml:gridDomain><gml:Grid dimension=\"2\" gml:id=\"DEM001-4\"><gml:limits>"
           "<gml:GridEnvelope><gml:low>" +
           std::to_string(lowX) + " " + std::to_string(lowY) + "</gml:low><gml:high>" +
           std::to_string(lowX + columns - 1) + " " + std::to_string(lowY + rows - 1) +
           "</gml:high></gml:GridEnvelope></gml:limits>"
           "<gml:axisLabels>x y</gml:axisLabels></gml:Grid></gml:gridDomain>\n"
           "<gml:rangeSet><gml:DataBlock>"
           "<gml:rangeParameters><gml:QuantityList uom=\"DEM構成点\"/></gml:rangeParameters>\n"
           "<gml:tupleList>\n" +
           list +
           "</gml:tupleList>\n"
           "</gml:DataBlock></gml:rangeSet>\n"
           "<gml:coverageFunction><gml:GridFunction>\n"
           "<gml:sequenceRule order=\"" +
           order + "\">Linear</gml:sequenceRule>\n" + startElement +
           "</gml:GridFunction></gml:coverageFunction>\n"
           "</coverage>\n"
           "</DEM>\n"
           "</Dataset>\n";
}

std::string DemBuilder::bytes() const {
    // Only this exact name changes the bytes; any other encoding alters the declaration while the
    // text stays UTF-8.
    if (encoding != "Shift_JIS") {
        return text();
    }
    auto encoded = sheet::encodeCp932(sheet::fromUtf8(text()));
    if (!encoded) {
        throw std::runtime_error("DEM fixture text without a CP932 form");
    }
    return *encoded;
}

std::vector<std::string> surfaceTuples(const std::vector<double>& metres) {
    std::vector<std::string> tuples;
    for (double value : metres) {
        char text[48];
        // Two decimals, so 12.5 becomes "地表面,12.50". The label and comma take 10 bytes in UTF-8,
        // which leaves 37 for the number; snprintf would cut a longer one.
        std::snprintf(text, sizeof text, "地表面,%.2f", value);
        tuples.push_back(text);
    }
    return tuples;
}

std::vector<std::string> surfaceTuples(int columns, int rows,
                                       const std::function<double(int column, int row)>& metres) {
    std::vector<double> values;
    // Row by row with the column running fastest: for 3 columns, the value of column 1, row 2 is
    // at index 2 * 3 + 1 = 7.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            values.push_back(metres(column, row));
        }
    }
    return surfaceTuples(values);
}

// Goes through a file in a fresh folder and reads it back, as the archive is written by path.
std::string zipBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::filesystem::path path = freshFolder("zip") / "archive.zip";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        throw std::runtime_error("libzip cannot create a fixture zip");
    }
    for (const auto& [name, bytes] : entries) {
        // The final 0 leaves the buffer with the caller: libzip keeps a pointer and reads the
        // bytes at zip_close, so `entries` must live until then.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // A source belongs to the archive only once it has been added, so here it is still
            // freed by hand; freeing a null source does nothing.
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("libzip cannot add " + name + " to a fixture zip");
        }
    }
    if (zip_close(archive) != 0) {
        // A failed close leaves the archive open, and discarding it releases it without writing.
        zip_discard(archive);
        throw std::runtime_error("libzip cannot write a fixture zip");
    }
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// A libzip source that makes its data as libzip reads it.
struct HeadAndBlanks {
    std::string head;
    // The full length, head and blanks together; `offset` is how far libzip has read and stays at
    // or below it.
    std::uint64_t size;
    std::uint64_t offset = 0;
};

// The callback libzip drives by command: it opens, reads until a read returns 0, closes, and
// finally frees the state. Memory use stays that of the head, whatever the size.
zip_int64_t headAndBlanks(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<HeadAndBlanks*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
            // Rewinds, so that the data can be read again from the start after a reopening.
            source->offset = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            // Capped at what is left, which makes the count 0 at the end, libzip's sign for end of
            // data.
            const zip_uint64_t count =
                std::min<zip_uint64_t>(length, source->size - source->offset);
            auto* bytes = static_cast<char*>(data);
            for (zip_uint64_t i = 0; i < count; ++i) {
                const std::uint64_t at = source->offset + i;
                // With a head of 100 bytes, a read of 20 at offset 90 gives 10 bytes of head and
                // 10 blanks.
                bytes[i] = at < source->head.size() ? source->head[at] : ' ';
            }
            source->offset += count;
            return static_cast<zip_int64_t>(count);
        }
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            zip_stat_init(stat);
            stat->size = source->size;
            // Only fields flagged as valid are looked at, so the size has to be announced along
            // with its value.
            stat->valid |= ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return 2 * sizeof(int);
        case ZIP_SOURCE_FREE:
            // The state ends here, with the source that owns it, and must not be deleted elsewhere
            // once that source exists.
            delete source;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ,
                                                  ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
    }
}

}  // namespace

// Writes an entry that is huge when unpacked but tiny on disk, since a run of blanks deflates to
// almost nothing.
void writeZipOfHeadAndBlanks(const std::filesystem::path& path, const std::string& entry,
                             const std::string& head, std::uint64_t blanks) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        throw std::runtime_error("libzip cannot create a fixture zip");
    }
    auto* state = new HeadAndBlanks{head, head.size() + blanks};
    zip_source_t* source = zip_source_function(archive, headAndBlanks, state);
    if (!source) {
        // Without a source no FREE command will ever come, so the state is still this function's
        // to delete.
        delete state;
    }
    zip_int64_t index = source ? zip_file_add(archive, entry.c_str(), source, 0) : -1;
    if (index < 0 ||
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1) !=
            0 ||
        zip_close(archive) != 0) {
        // A negative index means the archive never took the source over; otherwise discarding the
        // archive frees it, and freeing it here too would be a double free.
        if (index < 0) {
            zip_source_free(source);
        }
        zip_discard(archive);
        throw std::runtime_error("libzip cannot write a fixture zip of blanks");
    }
}

}  // namespace fixture
