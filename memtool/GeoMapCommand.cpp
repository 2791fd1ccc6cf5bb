/*
 * Lays a geological map file on its sheet and writes a figure of it, with a depth raster, a
 * GeoPackage and a section when asked. addGeoMapCommand binds the options to a request, and
 * geoMapCommand carries it out: it checks the request and output paths, reads the map and sheet,
 * lays the map, settles the contacts and the section line, and then writes the files. UsageError
 * leaves this code for the caller, while other failures become a line on err and kBadInput. The
 * GeoPackage and depth raster go through writers that must be set beforehand.
 */
#include "memtool/GeoMapCommand.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "geomap/ContactDepth.h"
#include "geomap/MapFigure.h"
#include "geomap/MapFile.h"
#include "geomap/MapLaying.h"
#include "geomap/MapSection.h"
#include "geomap/SectionFigure.h"
#include "geomap/StructureContours.h"
#include "maps/IntervalTables.h"
#include "memtool/CliSupport.h"
#include "memtool/DrawingCommandList.h"
#include "memtool/ExitCode.h"
#include "memtool/FailureLine.h"
#include "memtool/GeoArguments.h"
#include "memtool/MapPositions.h"
#include "memtool/OptionNumbers.h"
#include "memtool/OutputGuard.h"
#include "memtool/SheetFrame.h"
#include "memtool/SheetOpening.h"
#include "sheet/AtomicFile.h"
#include "sheet/CellSpacing.h"

namespace memtool {

namespace {

// Wide enough for a contact of any dip on any sheet, fine enough for a steep one on a 10 m
// sheet.
constexpr NumberRule kContourInterval{"--interval", "a number of metres", 0.1, 10000, false};

// Shared by the whole process and null until setGeoMapWriters is called; geoMapCommand checks the
// pointer a requested output needs before calling it.
GeoMapWriters writers;

// Compares the whole extension with its case, so map.PNG does not pass for .png, and a file named
// just .png has no extension at all.
bool endsWith(const std::string& name, const char* extension) {
    return std::filesystem::path(name).extension() == extension;
}

// The place of the unit a contact is the base of, named by the user.
std::size_t contactNamed(const geomap::GeologicalMap& map, const std::string& name,
                         const char* option) {
    // Contact k is the base of unit k, so the loops stop at the number of contacts: a unit beyond
    // that has no base to name. With equal names the first one is taken.
    for (std::size_t k = 0; k < map.contacts().size(); ++k) {
        if (map.units()[k].name == name) {
            return k;
        }
    }
    std::string names;
    for (std::size_t k = 0; k < map.contacts().size(); ++k) {
        names += (names.empty() ? "" : ", ") + map.units()[k].name;
    }
    throw UsageError(std::string(option) + " " + name +
                     ": names no unit with a base on this map; the contacts are the bases of " +
                     names);
}

// Looks only at the request's texts and numbers, so a wrong file name or tint interval is refused
// before a file is opened.
void checkRequest(const GeoMapRequest& request) {
    if (!endsWith(request.figure, ".png") && !endsWith(request.figure, ".svg")) {
        throw UsageError(request.figure + ": the map's name must end in .png or .svg");
    }
    // True when just one of the two was given: a name without an interval compares false with
    // true, while neither given compares true with true and passes.
    if (request.contoursOf.empty() != !request.interval) {
        throw UsageError("--structure-contours and --interval go together");
    }
    // The parser demands two values for the depth and three for the section, so a list that is not
    // empty can be indexed up to its last value.
    if (!request.depth.empty() && !endsWith(request.depth[1], ".tif") &&
        !endsWith(request.depth[1], ".tiff")) {
        throw UsageError(request.depth[1] + ": the depth's name must end in .tif");
    }
    if (!request.geoPackage.empty() && !endsWith(request.geoPackage, ".gpkg")) {
        throw UsageError(request.geoPackage + ": the GeoPackage's name must end in .gpkg");
    }
    if (!request.section.empty() && !endsWith(request.section[2], ".svg")) {
        throw UsageError(request.section[2] + ": the section's name must end in .svg");
    }
    if (request.tint && !maps::isOffered(maps::Plan::tint, *request.tint)) {
        throw UsageError("--tint " + std::to_string(*request.tint) +
                         ": the tint map's intervals are " +
                         maps::offeredIntervalsText(maps::Plan::tint));
    }
}

// The files this run will write, in the order they are written. A new kind of output belongs here
// too, or it escapes the overwrite checks.
std::vector<std::filesystem::path> outputsOf(const GeoMapRequest& request) {
    std::vector<std::filesystem::path> outputs{request.figure};
    if (!request.depth.empty()) {
        outputs.push_back(request.depth[1]);
    }
    if (!request.geoPackage.empty()) {
        outputs.push_back(request.geoPackage);
    }
    if (!request.section.empty()) {
        outputs.push_back(request.section[2]);
    }
    return outputs;
}

}  // namespace

void setGeoMapWriters(GeoMapWriters given) {
    writers = given;
}

// The options write straight into the request, so it must outlive the parse and stay at the same
// address.
CLI::App* addGeoMapCommand(CLI::App& app, GeoMapRequest& r) {
    CLI::App* command = app.add_subcommand(kGeoMapCommandName.name, kGeoMapCommandName.description);
    command->add_option("MAPFILE", r.mapFile, "the map file (.json)")->required();
    command->add_option("OUT", r.figure, "the figure (.png or .svg)")->required();
    command->add_option("--structure-contours", r.contoursOf,
                        "NAME: draw the structure contours of the base of unit NAME (with "
                        "--interval)");
    command->add_option("--interval", r.interval, "the structure contours' interval in metres")
        ->transform(strictly(kContourInterval));
    command
        ->add_option("--depth", r.depth,
                     "NAME OUT.tif: the depth of the base of unit NAME below the ground as a "
                     "GeoTIFF of metres, negative where it lies above")
        ->expected(2);
    command->add_option("--gpkg", r.geoPackage,
                        "OUT.gpkg: the units as polygons covering the sheet, the contacts and "
                        "faults as lines and the attitudes as points, on the sheet's datum");
    command
        ->add_option("--section", r.section,
                     "FROM TO OUT.svg: the section from FROM to TO (X,Y map pixels or "
                     "longitude,latitude such as 138.93E,35.29N) with every unit, contact and "
                     "fault, in true distances")
        ->expected(3);
    command
        ->add_option("--exaggeration", r.exaggeration,
                     "the section's vertical exaggeration (default 1)")
        ->transform(strictly(kSectionExaggeration));
    command
        ->add_option("--tint", r.tint,
                     "the units over the tint map at this interval rather than over the "
                     "terrain's shading")
        ->transform(strictly(kDrawingInterval));
    command->add_option("--datum", r.datum,
                        "the sheet's datum (default: the map file's, else the sheet's .datum "
                        "file, else Tokyo)");
    command->add_flag("--nominal-cells", r.nominalCells,
                      "the window's square cells and its tools' reading of positions instead "
                      "of the ground: the map the window draws");
    return command;
}

int geoMapCommand(const GeoMapRequest& request, std::ostream& out, std::ostream& err) {
    checkRequest(request);
    std::optional<PositionText> from, to;
    if (!request.section.empty()) {
        // Both ends are set together, so the later test of from covers to as well. Parsing here
        // reports a malformed position before the map is read.
        from = parsePosition(request.section[0], "--section", false);
        to = parsePosition(request.section[1], "--section", false);
    }
    const std::vector<std::filesystem::path> outputs = outputsOf(request);
    refuseOutputsOverEachOther(outputs);
    for (const std::filesystem::path& output : outputs) {
        // The sheet's path is known only from the map file, so here the outputs are held against
        // the map file alone; the sheet's files follow once it is read.
        refuseOutputOverInput(output, {request.mapFile});
    }
    // A missing writer ends the run before anything is read or written.
    if ((!request.depth.empty() && !writers.depthRaster) ||
        (!request.geoPackage.empty() && !writers.geoPackage)) {
        err << "memtool: this program was built without the GeoPackage and GeoTIFF writers\n";
        return kUsage;
    }

    geomap::MapDocument document;
    std::unique_ptr<sheet::ViewerSheet> sheet;
    std::filesystem::path sheetPath;
    try {
        document = geomap::readMapFile(request.mapFile);
        sheetPath = geomap::sheetOf(request.mapFile, document);
        // Must come before any writing: an output named like one of the sheet's files would
        // replace the data the map is drawn from.
        for (const std::filesystem::path& output : outputs) {
            refuseOutputOverInput(output, sheetFiles({sheetPath}));
        }
        sheet = openSheet(sheetPath, document.enlarged, err);
    } catch (const UsageError&) {
        // Caught first so that the general handler below does not turn a usage error into
        // kBadInput.
        throw;
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    // The option wins over the map file's datum; with neither, sheetFrame is given none.
    std::optional<geo::Datum> datum = parseDatum(request.datum);
    if (!datum) {
        datum = document.datum;
    }
    const SheetFrame frame =
        sheetFrame(*sheet, sheetPath, document.enlarged, request.nominalCells, datum, err);
    geomap::MapFrame mapFrame{frame.grid, frame.ground, std::nullopt, frame.nominal};
    // An enlarged sheet may have no known place. The figure can still be drawn then, and the
    // extent stays empty.
    if (frame.placement) {
        mapFrame.extent = frame.placement->extent;
    }
    const double nominal = sheet::nominalCellMetres(document.enlarged);
    const geo::CellSize cellSize =
        frame.ground ? frame.ground->cellSize() : geo::CellSize{nominal, nominal};

    try {
        const geomap::GeologicalMap map =
            geomap::layMap(document, sheet->elevation, mapFrame, request.mapFile);
        const geomap::MapDrawing drawing =
            geomap::drawingOf(map, sheet->elevation, frame.grid, cellSize);

        geomap::FigureContent content;
        content.title = sheet->header.placeName + "  " +
                        std::filesystem::path(request.mapFile).filename().string();
        if (request.tint) {
            content.tintInterval = static_cast<std::int16_t>(*request.tint);
        }
        if (!request.contoursOf.empty()) {
            const std::size_t k = contactNamed(map, request.contoursOf, "--structure-contours");
            // Only invalid_argument from the contouring is blamed on the interval; other failures
            // go on to the handlers at the end.
            try {
                content.contours = geomap::structureContours(map, k, *request.interval, frame.grid);
            } catch (const std::invalid_argument& wrong) {
                throw UsageError(std::string("--interval: ") + wrong.what());
            }
            content.contoursOf = request.contoursOf;
            content.contourInterval = *request.interval;
            const double dip = map.contacts()[k].surface.plane.dipDegrees();
            // Horizontal distance between neighbouring contours, the interval over the tangent of
            // the dip: 10 m at 45° gives 10 m, at 30° about 17.3 m. A flat contact would divide by
            // zero, so it gets 0.
            content.contourSpacing =
                dip > 0 ? *request.interval / std::tan(dip * std::numbers::pi / 180) : 0;
        }
        std::optional<std::size_t> depthOf;
        if (!request.depth.empty()) {
            // Looked up before the figure is written, so that a wrong name leaves no output
            // behind.
            depthOf = contactNamed(map, request.depth[0], "--depth");
        }
        std::optional<geomap::MapSection> section;
        if (from) {
            const geo::GeoExtent extent = mapFrame.extent.value_or(geo::GeoExtent{});
            const MapPosition a = mapPositionOf(*from, extent), b = mapPositionOf(*to, extent);
            for (const auto& [position, text] : {std::pair{a, *from}, std::pair{b, *to}}) {
                if (!onMap(position)) {
                    throw UsageError("--section " + describe(text) +
                                     ": off the sheet, whose map is 400 x 400 pixels");
                }
            }
            // Positions are in map pixels, two to a cell, so a length under 2 is less than one
            // cell.
            if (std::hypot(b.x - a.x, b.y - a.y) < 2) {
                throw UsageError("--section: a line shorter than a cell has no section");
            }
            // Halving turns map pixels into grid cells: x 100 becomes 50.
            section = geomap::sectionThrough(map, sheet->elevation, frame.grid, {a.x / 2, a.y / 2},
                                             {b.x / 2, b.y / 2});
        }
        // Both outputs need coordinates, so frame.placement must be set before the writer calls
        // below dereference it. The check stands ahead of the figure, so a refused run writes no
        // file.
        if ((depthOf || !request.geoPackage.empty()) && !frame.placement) {
            err << "memtool: " << sheetPath.string()
                << ": where this enlarged sheet lies is not known: name it <code>_<x>_<y>.mem\n";
            return kBadInput;
        }

        sheet::writeFileAtomically(
            request.figure,
            geomap::mapFigure(map, drawing, sheet->elevation, content,
                              endsWith(request.figure, ".svg") ? geomap::FigureFormat::svg
                                                               : geomap::FigureFormat::png),
            sheet::Durability::unflushed);
        out << request.figure << ": the map, " << map.units().size() << " units, "
            << map.contacts().size() << " contacts, " << map.faults().size()
            << (map.faults().size() == 1 ? " fault" : " faults");
        // The count is given even when it is 0, so that contours asked for but not found differ
        // from contours not asked for.
        if (!content.contours.empty() || request.interval) {
            out << ", " << content.contours.size() << " structure contours";
        }
        out << "\n";
        if (depthOf) {
            const std::string description = "depth of the base of " + request.depth[0] +
                                            " below the ground (m; negative above it)";
            writers.depthRaster(request.depth[1],
                                geomap::contactDepths(map, *depthOf, sheet->elevation, frame.grid),
                                description, *frame.placement);
            out << request.depth[1] << ": " << description << "\n";
        }
        if (!request.geoPackage.empty()) {
            for (const geomap::WrittenTable& table :
                 writers.geoPackage(request.geoPackage, map, drawing, *frame.placement)) {
                out << request.geoPackage << ", table " << table.name << ": " << table.features
                    << (table.features == 1 ? " feature\n" : " features\n");
            }
        }
        // The section was computed before the figure was written, so only its drawing and the
        // write are left; its length is printed to the nearest metre.
        if (section) {
            geomap::SectionTexts texts{sheet->header.placeName, describe(*from), describe(*to),
                                       request.exaggeration};
            sheet::writeFileAtomically(request.section[2],
                                       geomap::mapSectionSvg(map, *section, texts),
                                       sheet::Durability::unflushed);
            out << request.section[2] << ": the section, " << std::lround(section->length)
                << " m long\n";
        }
    } catch (const UsageError&) {
        throw;
    } catch (const std::exception& failure) {
        err << failureLine(failure.what());
        return kBadInput;
    }
    return kSuccess;
}

}  // namespace memtool
