/*
 * Lays out a sheet as fixed-length text records and writes it to its place under the output
 * folder. sheetFileBytes settles and checks the place name first, then joins the header record and
 * one record per row, whose fields come from fieldText. Nothing touches the disk until
 * writeSheetFile is given the finished bytes, so a refused name or elevation leaves no file
 * behind. Failures at each stage are reported as ConvertError.
 */
#include "convert/SheetFile.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "convert/ConvertError.h"
#include "sheet/AtomicFile.h"
#include "sheet/Cp932.h"
#include "sheet/NumberRules.h"

namespace convert {

namespace {

// A row's 6-digit code, 3-digit number and 200 fields of 5 characters: 6 + 3 + 1000 = 1009.
constexpr std::size_t kRecordBytes = 1009;
constexpr int kHighestTenths = 99999;
constexpr int kLowestTenths = -9998;

// 0DDMMSS for a latitude, DDDMMSS for a longitude.
std::string dms(int seconds) {
    char text[16];
    // 128700 seconds gives 35, 45 and 0: "0354500".
    std::snprintf(text, sizeof text, "%03d%02d%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

std::string headerRecord(const Mesh& sheet, const std::string& placeName, int year) {
    char years[16];
    std::snprintf(years, sizeof years, "%04d%04d%04d", year, year, year);
    // The encoded name is dereferenced unchecked, so checkPlaceName must have accepted it before
    // this runs.
    std::string record = sheet.code() + "00000" + years + "200" + "200" +
                         dms(sheet.southSeconds()) + dms(sheet.westSeconds()) +
                         dms(sheet.northSeconds()) + dms(sheet.eastSeconds()) + " " +
                         *sheet::encodeCp932(sheet::fromUtf8(placeName));
    // The fixed part and a name of 10 characters stay far below the record's length, so this only
    // pads.
    record.resize(kRecordBytes, ' ');
    return record;
}

std::string fieldText(const Mesh& sheet, int column, int row, std::optional<double> metres,
                      FieldRounding rounding) {
    if (!metres) {
        return "-9999";
    }
    // Stays empty for NaN as well as for huge values, since NaN fails the comparison too; both
    // then end in the error below.
    std::optional<long long> tenths;
    // Far beyond what a field holds; looked at first so the rounding cannot overflow.
    if (std::abs(*metres) < 1e6) {
        // Whole metres are rounded before the scaling, not after: 12.7 m becomes 127 in tenths but
        // 13 * 10 = 130 in whole metres.
        tenths = rounding == FieldRounding::Tenths ? sheet::roundHalfEven<long long>(*metres * 10)
                                                   : sheet::roundHalfEven<long long>(*metres) * 10;
    }
    if (!tenths || *tenths > kHighestTenths || *tenths < kLowestTenths) {
        // Room for every digit of the largest double.
        char value[400];
        std::snprintf(value, sizeof value, "%.2f", *metres);
        throw ConvertError(
            sheet.code() + ".mem\nThe cell in row " + std::to_string(row) + ", column " +
            std::to_string(column) + " has the elevation " + value +
            " m, which does not fit the field of 5 characters (-999.8 m to 9999.9 m)");
    }
    char text[16];
    // The minus sign takes one of the five places, so a negative value has four digits. The sign
    // is that of the rounded number: -0.04 m rounds to 0 and is written "00000".
    std::snprintf(text, sizeof text, *tenths < 0 ? "-%04lld" : "%05lld", std::llabs(*tenths));
    return text;
}

}  // namespace

void checkPlaceName(const std::string& name) {
    std::u32string characters = sheet::fromUtf8(name);
    std::string reason;
    // Counts code points, not the bytes of the UTF-8 text.
    if (characters.size() > 10) {
        reason = "Up to 10 characters";
    } else if (!sheet::encodeCp932(characters)) {
        reason = "Has characters that Shift_JIS (CP932) cannot write";
    }
    // Runs even when a reason is already set, and a forbidden character then replaces that reason
    // in the message.
    for (char32_t c : characters) {
        if (c == U',' || c == U'"' || c < 0x20 || c == 0x7F) {
            reason = "Commas, double quotes and control characters are not allowed";
        }
    }
    if (!reason.empty()) {
        throw ConvertError("Place name \"" + name + "\"\n" + reason);
    }
}

std::string sheetFileBytes(const Mesh& sheet, const std::string& placeName, int year,
                           const SheetCells& cells, FieldRounding rounding) {
    const std::string name = placeName.empty() ? sheet.code() : placeName;
    // Must come before headerRecord, which relies on the name having a CP932 form.
    checkPlaceName(name);
    std::string bytes = headerRecord(sheet, name, year) + "\r\n";
    bytes.reserve((kRecordBytes + 2) * (kSheetCells + 1));
    for (int row = 1; row <= kSheetCells; ++row) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%03d", row);
        bytes += sheet.code() + prefix;
        for (int column = 1; column <= kSheetCells; ++column) {
            // Rows and columns count from 1 but cells from 0: row 2, column 1 is cells[200]. The
            // vector must hold all 200 × 200 cells.
            bytes += fieldText(
                sheet, column, row,
                cells[static_cast<std::size_t>((row - 1) * kSheetCells + column - 1)], rounding);
        }
        bytes += "\r\n";
    }
    return bytes;
}

// Mesh 533945 goes to 5339/533945.mem.
std::filesystem::path sheetPath(const std::filesystem::path& outDir, const Mesh& sheet) {
    const std::string code = sheet.code();
    return outDir / code.substr(0, 4) / (code + ".mem");
}

std::filesystem::path writeSheetFile(const std::filesystem::path& outDir, const Mesh& sheet,
                                     std::string_view bytes) {
    const std::filesystem::path path = sheetPath(outDir, sheet);
    std::error_code error;
    // With an error code, a folder that already exists is no error and a failure does not throw by
    // itself.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        throw ConvertError(path.parent_path().string() + "\nCannot make the folder (" +
                           error.message() + ")");
    }
    try {
        sheet::writeFileAtomically(path, bytes);
    } catch (const std::runtime_error& failure) {
        // Rethrown as ConvertError so that callers meet the same type as for a folder that cannot
        // be made.
        throw ConvertError(failure.what());
    }
    return path;
}

}  // namespace convert
