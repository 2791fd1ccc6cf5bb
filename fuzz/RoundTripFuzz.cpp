// Any grid nobex can write, written as an enlarged sheet and read back by both readers, gives
// the same elevations: the viewers cut whole metres from the first four characters and read
// "-9999" as a cell without data (-1), nobex reads all five characters ("-9999" is -1000 m).
//
// Input: two bytes a cell, row by row, each giving -1000 to 9999 m; missing bytes are 0. Bytes
// after the grid, when the sheet reader could have produced them as a header record, replace the
// source's header, which the enlarged sheet must carry unchanged.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

#include "enlargement/EnlargedSheet.h"
#include "enlargement/SourceSheet.h"
#include "sheet/Cp932.h"
#include "sheet/NumberRules.h"
#include "sheet/SheetHeader.h"
#include "sheet/SheetRecords.h"
#include "sheet/ViewerSheet.h"

namespace {

constexpr std::size_t kGridBytes = 200 * 200 * 2;

std::int32_t cellAt(const std::uint8_t* data, std::size_t size, std::size_t cell) {
    std::size_t at = 2 * cell;
    unsigned low = at < size ? data[at] : 0;
    unsigned high = at + 1 < size ? data[at + 1] : 0;
    return static_cast<std::int32_t>((low | high << 8) % 11000) - 1000;
}

// A header record as the sheet reader hands it over: decoded CP932, without line feed or NUL.
std::optional<std::u32string> headerFrom(const std::uint8_t* data, std::size_t size) {
    if (size <= kGridBytes) {
        return std::nullopt;
    }
    std::string bytes(reinterpret_cast<const char*>(data) + kGridBytes, size - kGridBytes);
    // The reader refuses longer lines, and files that begin with a UTF-8 byte order mark.
    if (bytes.size() > 64 * 1024 ||
        bytes.find_first_of(std::string("\n\0", 2)) != std::string::npos ||
        bytes.starts_with("\xEF\xBB\xBF")) {
        return std::nullopt;
    }
    return sheet::decodeCp932(bytes);
}

sheet::SheetRecords sourceRecords(const std::uint8_t* data, std::size_t size) {
    sheet::SheetRecords source;
    source[0] = headerFrom(data, size)
                    .value_or(sheet::fromUtf8(
                        "523877000001996199719982002000351500138523003520001390000 御殿場"));
    for (int row = 1; row <= 200; ++row) {
        std::string prefix = "523877" + std::to_string(1000 + row).substr(1);
        source[row] = sheet::fromUtf8(prefix + std::string(1000, '0'));
    }
    return source;
}

bool headerDecodes(const std::u32string& header) {
    try {
        sheet::decodeHeader(header);
        return true;
    } catch (const sheet::NumberOverflow&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sheet::SheetRecords source = sourceRecords(data, size);
    enlargement::EnlargerGrid grid;
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            grid.set(row, column, cellAt(data, size, (row - 1) * 200 + (column - 1)));
        }
    }
    const std::string file =
        enlargement::encodeSheetFile(enlargement::buildEnlargedRecords(source, grid));

    std::istringstream forEnlarger(file);
    auto enlarged =
        enlargement::decodeSourceSheet(sheet::readSheetRecords(forEnlarger, "fuzz"), "fuzz");
    if (enlarged->records[0] != source[0]) {
        std::abort();
    }
    std::istringstream forViewer(file);
    std::unique_ptr<sheet::ViewerSheet> viewed;
    try {
        viewed = sheet::decodeViewerSheet(sheet::readSheetRecords(forViewer, "fuzz"), "fuzz");
    } catch (const sheet::SheetError&) {
        // Only a header the viewers cannot read anyway may stop them.
        if (headerDecodes(source[0])) {
            std::abort();
        }
    }
    for (int row = 1; row <= 200; ++row) {
        for (int column = 1; column <= 200; ++column) {
            std::int32_t metres = grid.at(row, column);
            if (enlarged->grid.at(row, column) != (metres < 0 ? -1000 : metres)) {
                std::abort();
            }
            if (viewed && viewed->elevation.at(column, row) != (metres < 0 ? -1 : metres)) {
                std::abort();
            }
        }
    }
    return 0;
}
