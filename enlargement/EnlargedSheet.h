#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "enlargement/EnlargerGrid.h"
#include "sheet/SheetRecords.h"

namespace enlargement {

// An enlarged cell of 10,000 m or more would need a sixth digit and shift the rest of its row, so
// such a grid is not written; the message names the first such cell.
class OversizedCell : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The records of the enlarged sheet: record 0 of the source unchanged; row i the first nine
// characters of source row i (fewer where that row is shorter), then one five-character field per
// cell of row i of the grid, west to east: ten times the metres with leading zeros (37 m is
// 00370), or "-9999" for a cell below 0 m. Throws OversizedCell.
sheet::SheetRecords buildEnlargedRecords(const sheet::SheetRecords& source,
                                         const EnlargerGrid& enlarged);

// The same in place: the source's records become the enlarged sheet's, in the memory they hold,
// as the window replaces its sheet by the enlargement. Throws OversizedCell before it changes
// anything.
void enlargeRecords(sheet::SheetRecords& records, const EnlargerGrid& enlarged);

// The file's bytes: records 0 to 200 in CP932, each ended by CR LF. Throws sheet::SheetError when
// a character has no CP932 form.
std::string encodeSheetFile(const sheet::SheetRecords& records);

// Writes the records as that file to `target`, replacing it only once the new one is complete.
// Throws a sheet::SheetError naming the file above what it cannot hold, or the writer's
// std::runtime_error naming the file and the system's reason.
void writeEnlargedSheetFile(const std::filesystem::path& target,
                            const sheet::SheetRecords& records);

}  // namespace enlargement
