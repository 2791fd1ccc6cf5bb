#include "convert/Conversion.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <thread>

#include "convert/ConvertError.h"
#include "convert/DemInputs.h"
#include "convert/DemReader.h"
#include "convert/SheetConversion.h"
#include "convert/SheetFile.h"
#include "convert/SheetSchedule.h"
#include "convert/TileReading.h"
#include "geo/DatumSidecar.h"
#include "sheet/AtomicFile.h"

namespace convert {

namespace {

// The mesh and grid come before the tuple list, in the first kilobytes of an agency's file.
constexpr std::size_t kHeadBytes = 64 * 1024;

// Makes and writes one sheet; a failure is told in the outcome and leaves the other sheets to be
// made.
SheetOutcome writeSheet(const TileSet& tiles, const Mesh& sheet, const ConversionRequest& request) {
    SheetOutcome outcome;
    outcome.sheet = sheet;
    try {
        ConvertedSheet made = request.window
                                  ? tenMetreSheet(tiles, sheet, *request.window, request.name)
                                  : fiftyMetreSheet(tiles, sheet, request.name);
        if (request.keepInMemory) {
            outcome.datum = made.sources.datum;
            outcome.cellsWithoutData = made.cellsWithoutData;
            outcome.missingParts = made.sources.missingParts;
            outcome.bytes = std::move(made.bytes);
            return outcome;
        }
        std::filesystem::path written;
        if (request.window) {
            std::filesystem::path target = targetOf(request, sheet);
            std::filesystem::create_directories(target.parent_path());
            sheet::writeFileAtomically(target, made.bytes);
            written = target;
        } else {
            written = writeSheetFile(request.outDir, sheet, made.bytes);
        }
        // The header has no place for the datum the download names; the world files and rasters
        // made of the sheet read it from beside it.
        if (std::optional<geo::Datum> datum = geo::datumNamed(made.sources.datum)) {
            geo::writeDatumSidecar(written, *datum);
        }
        outcome.written = written;
        outcome.datum = made.sources.datum;
        outcome.cellsWithoutData = made.cellsWithoutData;
        outcome.missingParts = made.sources.missingParts;
    } catch (const std::exception& failure) {
        outcome = SheetOutcome{};
        outcome.sheet = sheet;
        outcome.failure = failure.what();
    }
    return outcome;
}

}  // namespace

std::filesystem::path targetOf(const ConversionRequest& request, const Mesh& sheet) {
    std::filesystem::path target = sheetPath(request.outDir, sheet);
    if (request.window) {
        target.replace_filename(sheet.code() + "_" + std::to_string(request.window->column) + "_" +
                                std::to_string(request.window->row) + ".mem");
    }
    return target;
}

void convertDownloads(const ConversionRequest& request, ConversionReport& report) {
    // First what each document covers, then the documents whole, each sheet made as soon as no
    // later document can change it and its tiles dropped once no other sheet needs them.
    std::vector<std::optional<DemHead>> heads;
    forEachDemDocumentHead(request.inputs, kHeadBytes, [&](DemDocument document) {
        heads.push_back(readDemHead(document.bytes));
    });
    SheetSchedule schedule(heads, request.window.has_value());
    std::vector<std::filesystem::path> targets;
    for (const Mesh& sheet : schedule.sheets()) {
        targets.push_back(targetOf(request, sheet));
    }
    report.sheetsPlanned(targets);

    TileSet tiles;
    std::size_t index = 0;
    TileReading reading;
    reading.jobs =
        request.jobs > 0 ? request.jobs : std::max(1u, std::thread::hardware_concurrency());
    reading.cellsOf = [&](std::size_t document) {
        const bool known = document < heads.size() && heads[document];
        return known ? static_cast<std::size_t>(heads[document]->columns) * heads[document]->rows
                     : kMostGridCells;
    };
    reading.readAsItComes = [&](std::size_t document) {
        return document < heads.size() && heads[document] && heads[document]->readAsItComes;
    };
    reading.heldBytes = [&] { return tiles.cellsHeld() * sizeof(float); };
    // Sheets are made and written on threads of their own, each from a copy of the tiles it reads
    // as they were when it became ready; they are told, and their tiles dropped, in the order they
    // became ready.
    struct SheetUnderway {
        Mesh sheet;
        std::future<SheetOutcome> outcome;
    };
    std::deque<SheetUnderway> sheetsUnderway;
    auto finishOldestSheet = [&] {
        SheetUnderway oldest = std::move(sheetsUnderway.front());
        sheetsUnderway.pop_front();
        report.sheetDone(oldest.outcome.get());
        for (const Mesh& done : schedule.doneWith(oldest.sheet)) {
            tiles.release(done);
        }
    };
    // Sheets that have ended are finished at once, still in order: the tiles they free make room
    // for the documents read next, which would otherwise wait for the sheets behind.
    auto finishEndedSheets = [&] {
        while (!sheetsUnderway.empty() &&
               sheetsUnderway.front().outcome.wait_for(std::chrono::seconds(0)) ==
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
        readTilesInOrder(request.inputs, reading, [&](DemTile tile, std::size_t) {
            const DemHead head{tile.mesh, tile.columns, tile.rows};
            if (index == heads.size() || (heads[index] && (heads[index]->mesh != head.mesh ||
                                                           heads[index]->columns != head.columns ||
                                                           heads[index]->rows != head.rows))) {
                throw ConvertError(tile.source + "\nThe input changed during the conversion");
            }
            finishEndedSheets();
            // The tiles of the sheets under way are dropped as they end; the limit on the cells
            // held must see them dropped as a conversion of one sheet at a time would.
            if (tiles.cellsHeld() + tile.metres.size() > TileSet::kMostCellsHeld) {
                finishAllSheets();
            }
            tiles.add(std::move(tile));
            for (const Mesh& sheet : schedule.readyAfter(index++, head)) {
                auto copy = std::make_shared<const TileSet>(tiles.copyOf(schedule.readFrom(sheet)));
                if (sheetsUnderway.size() == reading.jobs) {
                    finishOldestSheet();
                }
                sheetsUnderway.push_back(
                    {sheet, std::async(std::launch::async, [copy, sheet, &request] {
                         return writeSheet(*copy, sheet, request);
                     })});
            }
        });
    } catch (...) {
        finishAllSheets();
        throw;
    }
    finishAllSheets();
    if (index != heads.size()) {
        throw ConvertError(request.inputs.front().string() +
                           "\nThe input changed during the conversion");
    }
    if (schedule.sheets().empty()) {
        throw ConvertError("no elevation model (FG-GML DEM XML) found in the inputs");
    }
}

}  // namespace convert
