#include "memtool/ConvertCommand.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "convert/ConvertError.h"
#include "convert/DemInputs.h"
#include "convert/DemReader.h"
#include "convert/SheetConversion.h"
#include "convert/SheetFile.h"
#include "convert/SheetSchedule.h"
#include "convert/TileReading.h"
#include "geo/DatumSidecar.h"
#include "memtool/CliSupport.h"
#include "memtool/FailureLine.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutputGuard.h"
#include "memtool/Progress.h"
#include "sheet/AtomicFile.h"

namespace memtool {

namespace {

// The mesh and grid come before the tuple list, in the first kilobytes of an agency's file.
constexpr std::size_t kHeadBytes = 64 * 1024;

// Where a sheet is written: the 50 m sheet in its folder of the layout, a 10 m sheet named as the
// enlarger names its windows, beside where the 50 m sheet would go.
std::filesystem::path targetOf(const std::filesystem::path& outDir, const convert::Mesh& sheet,
                               const std::optional<convert::EnlargerWindow>& window) {
    std::filesystem::path target = convert::sheetPath(outDir, sheet);
    if (window) {
        target.replace_filename(sheet.code() + "_" + std::to_string(window->column) + "_" +
                                std::to_string(window->row) + ".mem");
    }
    return target;
}

// What making one sheet has to say, printed in the order the sheets are given.
struct SheetReport {
    bool written = false;
    std::string out;
    std::string err;
};

// Makes and writes one sheet; a failure is reported and leaves the other sheets to be made.
bool writeSheet(const convert::TileSet& tiles, const convert::Mesh& sheet,
                const std::optional<convert::EnlargerWindow>& window, const ConvertRequest& request,
                std::ostream& out, std::ostream& err) {
    const std::filesystem::path outDir = request.outDir;
    try {
        convert::ConvertedSheet made =
            window ? convert::tenMetreSheet(tiles, sheet, *window, request.name)
                   : convert::fiftyMetreSheet(tiles, sheet, request.name);
        std::filesystem::path written;
        if (window) {
            std::filesystem::path target = targetOf(outDir, sheet, window);
            std::filesystem::create_directories(target.parent_path());
            sheet::writeFileAtomically(target, made.bytes);
            written = target;
        } else {
            written = convert::writeSheetFile(outDir, sheet, made.bytes);
        }
        // The header has no place for the datum the download names; the world files and rasters
        // made of the sheet read it from beside it.
        if (std::optional<geo::Datum> datum = geo::datumNamed(made.sources.datum)) {
            geo::writeDatumSidecar(written, *datum);
        }
        out << written.string() << "  datum " << made.sources.datum << ", " << made.cellsWithoutData
            << " of 40000 cells without data\n";
        if (!made.sources.missingParts.empty()) {
            err << "memtool: " << sheet.code() << ": no file covers "
                << made.sources.missingParts.size() << " part(s):";
            for (const std::string& part : made.sources.missingParts) {
                err << " " << part;
            }
            err << "; their cells are written as -9999\n";
        }
        return true;
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return false;
    }
}

SheetReport writeSheetReporting(const convert::TileSet& tiles, const convert::Mesh& sheet,
                                const std::optional<convert::EnlargerWindow>& window,
                                const ConvertRequest& request) {
    std::ostringstream out;
    std::ostringstream err;
    const bool written = writeSheet(tiles, sheet, window, request, out, err);
    return {written, out.str(), err.str()};
}

}  // namespace

int convertSheets(const ConvertRequest& request, std::ostream& out, std::ostream& err) {
    std::optional<convert::EnlargerWindow> window;
    if (!request.at.empty()) {
        auto [x, y] = parsePoint(request.at, "--at", kOverviewPositions);
        window = convert::enlargerWindowAt(x, y);
    }
    try {
        convert::checkPlaceName(request.name);
    } catch (const convert::ConvertError& wrong) {
        throw UsageError(wrong.what());
    }
    const std::vector<std::filesystem::path> paths(request.inputs.begin(), request.inputs.end());
    int status = kSuccess;
    try {
        // First what each document covers, then the documents whole, each sheet made as soon as
        // no later document can change it and its tiles dropped once no other sheet needs them.
        std::vector<std::optional<convert::DemHead>> heads;
        convert::forEachDemDocumentHead(paths, kHeadBytes, [&](convert::DemDocument document) {
            heads.push_back(convert::readDemHead(document.bytes));
        });
        convert::SheetSchedule schedule(heads, window.has_value());
        // Every file to write is known before the first is written: none may replace an input.
        for (const convert::Mesh& sheet : schedule.sheets()) {
            refuseOutputOverInput(targetOf(request.outDir, sheet, window), paths);
        }
        Progress progress(schedule.sheets().size());
        convert::TileSet tiles;
        std::size_t index = 0;
        convert::TileReading reading;
        reading.jobs =
            request.jobs > 0 ? request.jobs : std::max(1u, std::thread::hardware_concurrency());
        reading.cellsOf = [&](std::size_t document) {
            const bool known = document < heads.size() && heads[document];
            return known
                       ? static_cast<std::size_t>(heads[document]->columns) * heads[document]->rows
                       : convert::kMostGridCells;
        };
        reading.heldBytes = [&] { return tiles.cellsHeld() * sizeof(float); };
        // Sheets are made and written on threads of their own, each from a copy of the tiles it
        // reads as they were when it became ready; their reports are printed, and their tiles
        // dropped, in the order they became ready.
        struct SheetUnderway {
            convert::Mesh sheet;
            std::future<SheetReport> report;
        };
        std::deque<SheetUnderway> sheetsUnderway;
        auto finishOldestSheet = [&] {
            SheetUnderway oldest = std::move(sheetsUnderway.front());
            sheetsUnderway.pop_front();
            const SheetReport report = oldest.report.get();
            out << report.out;
            err << report.err;
            status = report.written ? status : kBadInput;
            progress.advance();
            for (const convert::Mesh& done : schedule.doneWith(oldest.sheet)) {
                tiles.release(done);
            }
        };
        // Sheets that have ended are finished at once, still in order: the tiles they free make
        // room for the documents read next, which would otherwise wait for the sheets behind.
        auto finishEndedSheets = [&] {
            while (!sheetsUnderway.empty() &&
                   sheetsUnderway.front().report.wait_for(std::chrono::seconds(0)) ==
                       std::future_status::ready) {
                finishOldestSheet();
            }
        };
        auto finishAllSheets = [&] {
            while (!sheetsUnderway.empty()) {
                finishOldestSheet();
            }
        };
        try {
            convert::readTilesInOrder(paths, reading, [&](convert::DemTile tile, std::size_t) {
                const convert::DemHead head{tile.mesh, tile.columns, tile.rows};
                if (index == heads.size() ||
                    (heads[index] &&
                     (heads[index]->mesh != head.mesh || heads[index]->columns != head.columns ||
                      heads[index]->rows != head.rows))) {
                    throw convert::ConvertError(tile.source +
                                                "\nThe input changed during the conversion");
                }
                finishEndedSheets();
                // The tiles of the sheets under way are dropped as they end; the limit on the
                // cells held must see them dropped as a conversion of one sheet at a time would.
                if (tiles.cellsHeld() + tile.metres.size() > convert::TileSet::kMostCellsHeld) {
                    finishAllSheets();
                }
                tiles.add(std::move(tile));
                for (const convert::Mesh& sheet : schedule.readyAfter(index++, head)) {
                    auto copy = std::make_shared<const convert::TileSet>(
                        tiles.copyOf(schedule.readFrom(sheet)));
                    if (sheetsUnderway.size() == reading.jobs) {
                        finishOldestSheet();
                    }
                    sheetsUnderway.push_back(
                        {sheet, std::async(std::launch::async, [copy, sheet, &window, &request] {
                             return writeSheetReporting(*copy, sheet, window, request);
                         })});
                }
            });
        } catch (...) {
            finishAllSheets();
            throw;
        }
        finishAllSheets();
        if (index != heads.size()) {
            throw convert::ConvertError(request.inputs.front() +
                                        "\nThe input changed during the conversion");
        }
        if (schedule.sheets().empty()) {
            err << "memtool: no elevation model (FG-GML DEM XML) found in the inputs\n";
            return kBadInput;
        }
    } catch (const convert::ConvertError& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    return status;
}

}  // namespace memtool
