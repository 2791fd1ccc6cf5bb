/*
 * Runs memtool's outcrop command as a child process, then opens the GeoPackage and GeoJSON it
 * wrote with GDAL and compares the two. The GeoPackage's tables stay on the sheet's datum, so
 * their vertices go through OGR's transformation to WGS 84 and must land on the GeoJSON's, one by
 * one. Further tests check that a run which would write over its input stops before writing, and
 * which shared libraries the programs load. Runs within a test share one scratch folder, so a
 * later run writes over files of an earlier one and the exit status has to be checked before a
 * file is read.
 */
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/SheetFixture.h"

// The trace as layers a GIS opens without a question, judged by GDAL and by PROJ through OGR's
// own transformation: the real programs write them.
namespace {

namespace fs = std::filesystem;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";

// The guide's plane with beds: lines, regions with holes and beds of several parts.
const std::vector<std::string> kTrace{"--at",  "150,210", "--strike", "N18E",
                                      "--dip", "10E",     "--beds",   "20,35,50"};

// Puts the program's path in front of the arguments, on the function's own copy of the list. The
// exit status is left to the caller, since one test expects a refusal.
fixture::ProgramRun memtool(std::vector<std::string> arguments, const fs::path& scratch) {
    arguments.insert(arguments.begin(), MEMTOOL_PROGRAM);
    return fixture::runProgram(arguments, scratch);
}

// The same --geojson option takes both kinds of file: the tests pass a name ending in .geojson or
// in .gpkg. The picture p.png is only a by-product here.
fixture::ProgramRun traced(const fs::path& sheet, const fs::path& vectors,
                           const fs::path& scratch) {
    std::vector<std::string> arguments{"outcrop", sheet.string(), (scratch / "p.png").string()};
    arguments.insert(arguments.end(), kTrace.begin(), kTrace.end());
    arguments.insert(arguments.end(), {"--geojson", vectors.string()});
    return memtool(arguments, scratch);
}

struct Vertex {
    double x;
    double y;
};

// Goes down through multi-part geometries and rings to the points, depth first. OGR counts a
// polygon's rings as its parts, so ring and part borders vanish: a square with a square hole gives
// 10 vertices, 5 a ring with the closing point repeated. Two layers therefore compare equal only
// if their parts, rings and starting points come in the same order.
void collectVertices(OGRGeometryH geometry, std::vector<Vertex>& into) {
    if (int parts = OGR_G_GetGeometryCount(geometry); parts > 0) {
        for (int k = 0; k < parts; ++k) {
            collectVertices(OGR_G_GetGeometryRef(geometry, k), into);
        }
        return;
    }
    for (int k = 0; k < OGR_G_GetPointCount(geometry); ++k) {
        into.push_back({OGR_G_GetX(geometry, k), OGR_G_GetY(geometry, k)});
    }
}

// Twice the signed area of a closed ring: positive when it runs anticlockwise (x east, y north).
double turning(OGRGeometryH ring) {
    double sum = 0;
    // Stops one short of the end because a closed ring repeats its first point as its last. The
    // unit square (0,0), (1,0), (1,1), (0,1), (0,0) gives 0 + 1 + 1 + 0 = 2; run the other way it
    // gives -2.
    for (int k = 0; k + 1 < OGR_G_GetPointCount(ring); ++k) {
        sum += OGR_G_GetX(ring, k) * OGR_G_GetY(ring, k + 1) -
               OGR_G_GetX(ring, k + 1) * OGR_G_GetY(ring, k);
    }
    return sum;
}

// One layer as GDAL reads it: its geometry type, coordinate system, fields and features.
struct Layer {
    OGRwkbGeometryType type = wkbUnknown;
    // Empty when the layer has no coordinate system or the system has no authority code.
    std::string epsg;
    std::map<std::string, OGRFieldType> fieldTypes;
    // Entry k here and entry k of fields belong to the same feature.
    std::vector<std::vector<Vertex>> vertices;               // a feature's, in order
    std::vector<std::map<std::string, std::string>> fields;  // a feature's, as texts
    // invalid counts features, the other three count rings. All four stay 0 for a layer of lines,
    // which has nothing to judge.
    int outerRings = 0, holes = 0, wronglyTurned = 0, invalid = 0;
};

// An empty name reads the only layer of a GeoJSON file, any other name one table of the
// GeoPackage. On failure the test is marked failed and an empty or default Layer comes back, so
// callers must check for features before they index into them.
Layer readLayer(const fs::path& file, const std::string& name) {
    Layer read;
    GDALAllRegister();
    GDALDatasetH dataset = GDALOpenEx(file.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    if (!dataset) {
        ADD_FAILURE() << file << " does not open";
        return read;
    }
    OGRLayerH layer = name.empty() ? GDALDatasetGetLayer(dataset, 0)
                                   : GDALDatasetGetLayerByName(dataset, name.c_str());
    // A trace with beds makes three tables in one GeoPackage, but one layer in each GeoJSON file.
    // A table too many or too few fails here even when the one asked for exists.
    if (!layer || GDALDatasetGetLayerCount(dataset) != (name.empty() ? 1 : 3)) {
        ADD_FAILURE() << file << ": not the layers of a trace";
        GDALClose(dataset);
        return read;
    }
    read.type = OGR_L_GetGeomType(layer);
    if (OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(layer)) {
        const char* code = OSRGetAuthorityCode(srs, nullptr);
        read.epsg = code ? code : "";
    }
    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    for (int k = 0; k < OGR_FD_GetFieldCount(definition); ++k) {
        OGRFieldDefnH field = OGR_FD_GetFieldDefn(definition, k);
        read.fieldTypes[OGR_Fld_GetNameRef(field)] = OGR_Fld_GetType(field);
    }
    OGR_L_ResetReading(layer);
    // The caller owns each feature OGR hands out, while the geometry still belongs to the feature.
    // Vertices and texts are therefore copied out before the feature is destroyed.
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
        read.vertices.emplace_back();
        collectVertices(geometry, read.vertices.back());
        std::map<std::string, std::string> fields;
        // Every value is taken as text, whatever its type, so that the two formats' properties can
        // be compared as whole maps.
        for (int k = 0; k < OGR_F_GetFieldCount(feature); ++k) {
            fields[OGR_Fld_GetNameRef(OGR_F_GetFieldDefnRef(feature, k))] =
                OGR_F_GetFieldAsString(feature, k);
        }
        read.fields.push_back(fields);
        // Flattening drops the Z and M flags, so a geometry with heights is still recognised as a
        // line or a polygon.
        const OGRwkbGeometryType type = wkbFlatten(OGR_G_GetGeometryType(geometry));
        if (type != wkbLineString) {
            read.invalid += !OGR_G_IsValid(geometry);
            // A polygon counts as its own single part, so the loop below serves polygons and
            // multipolygons alike.
            const int polygons = type == wkbPolygon ? 1 : OGR_G_GetGeometryCount(geometry);
            for (int p = 0; p < polygons; ++p) {
                OGRGeometryH polygon =
                    type == wkbPolygon ? geometry : OGR_G_GetGeometryRef(geometry, p);
                for (int r = 0; r < OGR_G_GetGeometryCount(polygon); ++r) {
                    const bool outer = r == 0;
                    (outer ? read.outerRings : read.holes) += 1;
                    const double turned = turning(OGR_G_GetGeometryRef(polygon, r));
                    // Outer rings must run anticlockwise and holes clockwise. A ring without area,
                    // whose sum is 0, counts as wrong in either role.
                    read.wronglyTurned += outer ? turned <= 0 : turned >= 0;
                }
            }
        }
        OGR_F_Destroy(feature);
    }
    GDALClose(dataset);
    return read;
}

// PROJ's transformation from the datum to WGS 84 as OGR makes it, longitude first.
std::vector<Vertex> onWgs84(std::vector<Vertex> points, int datumEpsg) {
    OGRSpatialReferenceH from = OSRNewSpatialReference(nullptr);
    OGRSpatialReferenceH to = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(from, datumEpsg);
    OSRImportFromEPSG(to, 4326);
    // Without this, GDAL 3 follows EPSG's axis order for geographic systems, latitude first, and
    // would take x for the latitude.
    OSRSetAxisMappingStrategy(from, OAMS_TRADITIONAL_GIS_ORDER);
    OSRSetAxisMappingStrategy(to, OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformationH transform = OCTNewCoordinateTransformation(from, to);
    for (Vertex& p : points) {
        EXPECT_TRUE(OCTTransform(transform, 1, &p.x, &p.y, nullptr));
    }
    OCTDestroyCoordinateTransformation(transform);
    OSRDestroySpatialReference(from);
    OSRDestroySpatialReference(to);
    return points;
}

void expectSameVertices(const std::vector<Vertex>& got, const std::vector<Vertex>& expected,
                        double tolerance, const std::string& label) {
    // The sizes must agree before the loop indexes both lists. A failed ASSERT leaves only this
    // function, so the calling test carries on with its next feature.
    ASSERT_EQ(got.size(), expected.size()) << label;
    int off = 0;
    for (std::size_t k = 0; k < got.size(); ++k) {
        // Misplaced vertices are counted and reported once, not one failure each. The callers'
        // tolerance of 1e-9 degrees is about 0.1 mm on the ground.
        off += std::fabs(got[k].x - expected[k].x) > tolerance ||
               std::fabs(got[k].y - expected[k].y) > tolerance;
    }
    EXPECT_EQ(off, 0) << label;
}

struct LayerCase {
    const char* layer;  // the GeoPackage's table, the GeoJSON file's suffix
    OGRwkbGeometryType type;
    const char* geoJsonType;
};
const LayerCase kLayers[] = {
    {"lines", wkbLineString, "LineString"},
    {"areas", wkbPolygon, "Polygon"},
    {"beds", wkbMultiPolygon, "MultiPolygon"},
};

TEST(GisLayers, EachFileIsOneGeometryTypeOnWgs84WherePROJPutsTheSheetsDegrees) {
    const fs::path folder = fixture::freshFolder("gis-layers");
    const fs::path onJgd2011 = folder / "jgd/523877.mem";
    fs::create_directories(onJgd2011.parent_path());
    // The datum is given by a file beside the sheet with the same stem, so the sheet is copied to
    // a folder of its own and the samples stay as they are.
    fs::copy_file(kGotemba, onJgd2011);
    fixture::writeBytes(folder / "jgd/523877.datum", "JGD2011\n");
    for (const auto& [sheet, epsg] : {std::pair{kGotemba, 4301}, std::pair{onJgd2011, 6668}}) {
        const std::string label = "EPSG:" + std::to_string(epsg);
        fixture::ProgramRun geoJson = traced(sheet, folder / "trace.geojson", folder);
        ASSERT_EQ(geoJson.end.exitStatus, 0) << geoJson.err;
        fixture::ProgramRun package = traced(sheet, folder / "trace.gpkg", folder);
        ASSERT_EQ(package.end.exitStatus, 0) << package.err;

        for (const LayerCase& c : kLayers) {
            const std::string name = c.layer;
            // The lines take the name given on the command line; the other layers add their name
            // to the stem, as in trace_areas.geojson.
            const fs::path file =
                folder / (name == "lines" ? "trace.geojson" : "trace_" + name + ".geojson");
            const std::string what = label + " " + name;
            EXPECT_NE(geoJson.out.find(file.string() + ": "), std::string::npos) << geoJson.out;
            EXPECT_NE(package.out.find(", table " + name + ": "), std::string::npos) << package.out;

            // The GeoPackage: a typed table on the sheet's datum.
            const Layer table = readLayer(folder / "trace.gpkg", name);
            EXPECT_EQ(table.type, c.type) << what;
            EXPECT_EQ(table.epsg, std::to_string(epsg)) << what;
            EXPECT_EQ(table.invalid, 0) << what;
            std::map<std::string, OGRFieldType> typed{
                {"strike", OFTString},      {"dip", OFTString},
                {"strike_rhr", OFTReal},    {"dip_direction", OFTReal},
                {"dip_angle", OFTReal},     {"reference_x", OFTInteger64},
                {"reference_lon", OFTReal}, {"reference_height", OFTReal}};
            if (name == "beds") {
                typed.insert({{"bed", OFTInteger64}, {"base", OFTReal}, {"top", OFTReal}});
            }
            for (const auto& [field, type] : typed) {
                // A missing field ends the test here with its name, before at() would throw.
                ASSERT_TRUE(table.fieldTypes.count(field)) << what << " " << field;
                EXPECT_EQ(table.fieldTypes.at(field), type) << what << " " << field;
            }
            ASSERT_FALSE(table.vertices.empty()) << what;

            // The GeoJSON: RFC 7946's WGS 84 without a "crs", one geometry type, rings by the
            // right-hand rule, each point where PROJ takes the GeoPackage's.
            std::ifstream text(file);
            // The raw text is parsed as well because GDAL reports WGS 84 for a GeoJSON file
            // without a "crs", so its answer alone does not show that the member is absent.
            const nlohmann::json parsed = nlohmann::json::parse(text);
            EXPECT_FALSE(parsed.contains("crs")) << what;
            for (const auto& feature : parsed["features"]) {
                EXPECT_EQ(feature["geometry"]["type"], c.geoJsonType) << what;
            }
            const Layer layer = readLayer(file, "");
            EXPECT_EQ(layer.type, c.type) << what;
            EXPECT_EQ(layer.epsg, "4326") << what;
            EXPECT_EQ(layer.invalid, 0) << what;
            EXPECT_EQ(layer.wronglyTurned, 0) << what;
            // The same properties, the reference point in each file's own coordinates.
            ASSERT_EQ(layer.fields.size(), table.fields.size()) << what;
            for (std::size_t k = 0; k < layer.fields.size(); ++k) {
                auto onDatum = table.fields[k], onWgs = layer.fields[k];
                const Vertex reference = onWgs84({{std::stod(onDatum.at("reference_lon")),
                                                   std::stod(onDatum.at("reference_lat"))}},
                                                 epsg)
                                             .front();
                EXPECT_NEAR(std::stod(onWgs.at("reference_lon")), reference.x, 1e-9) << what;
                EXPECT_NEAR(std::stod(onWgs.at("reference_lat")), reference.y, 1e-9) << what;
                // The reference's degrees differ between the datums and were compared above with a
                // tolerance. Once they are taken out, the remaining properties must match exactly,
                // as texts.
                for (const char* field : {"reference_lon", "reference_lat"}) {
                    onDatum.erase(field);
                    onWgs.erase(field);
                }
                EXPECT_EQ(onWgs, onDatum) << what;
            }
            ASSERT_EQ(layer.vertices.size(), table.vertices.size()) << what;
            for (std::size_t k = 0; k < table.vertices.size(); ++k) {
                expectSameVertices(layer.vertices[k], onWgs84(table.vertices[k], epsg), 1e-9,
                                   what + " GeoJSON");
            }
            if (c.type != wkbLineString) {
                EXPECT_GT(layer.outerRings, 0) << what;
            }
            if (c.type == wkbPolygon) {
                // Without a hole in the areas, a wronglyTurned of 0 would say nothing about how
                // holes run.
                EXPECT_GT(layer.holes, 0) << what;  // the turning of holes is judged too
            }
        }
        // The Tokyo datum lies some 360 m south of WGS 84 here; JGD2011 is WGS 84 to a metre.
        const Vertex onWgs = readLayer(folder / "trace.geojson", "").vertices.at(0).at(0);
        const Vertex onDatum = readLayer(folder / "trace.gpkg", "lines").vertices.at(0).at(0);
        if (epsg == 4301) {
            // 360 m is about 0.0032 degrees of latitude, at some 111 km a degree, so 0.003 shows
            // that the shift was made and in the right direction.
            EXPECT_GT(onWgs.y - onDatum.y, 0.003) << label;
        } else {
            EXPECT_NEAR(onWgs.y, onDatum.y, 1e-12) << label;
        }
    }
}

TEST(GisLayers, WithoutBedsThereIsNoBedsLayerAndEveryFileIsGuarded) {
    const fs::path folder = fixture::freshFolder("gis-layers-guard");
    const fs::path sheet = folder / "523877.mem";
    // A copy, because the links made below point at it: a write that was not refused would go
    // through the link into the sheet.
    fs::copy_file(kGotemba, sheet);
    const auto before = fixture::bytesOf(sheet);
    const std::vector<std::string> plane{"--at", "150,210", "--strike", "N18E", "--dip", "10E"};
    auto outcrop = [&](const std::string& vectors, std::vector<std::string> more = {}) {
        std::vector<std::string> arguments{
            "outcrop", sheet.string(), (folder / "p.png").string(), "--geojson", vectors,
        };
        arguments.insert(arguments.end(), plane.begin(), plane.end());
        arguments.insert(arguments.end(), more.begin(), more.end());
        return memtool(arguments, folder);
    };
    fixture::ProgramRun plain = outcrop((folder / "t.geojson").string());
    ASSERT_EQ(plain.end.exitStatus, 0) << plain.err;
    // The areas' file shows that the layers were written, so the beds' file is missing for want of
    // --beds and not because the run stopped early.
    EXPECT_TRUE(fs::exists(folder / "t_areas.geojson"));
    EXPECT_FALSE(fs::exists(folder / "t_beds.geojson"));
    EXPECT_EQ(plain.out.find("beds"), std::string::npos) << plain.out;

    // A layer's file that is the sheet by another name is refused before anything is written.
    for (const char* layer : {"u_areas.geojson", "u_beds.geojson"}) {
        // The run before may have left its picture; with it gone, a p.png found below can only
        // come from the refused run.
        fs::remove(folder / "p.png");
        fs::create_symlink(sheet, folder / layer);
        fixture::ProgramRun refused =
            outcrop((folder / "u.geojson").string(), {"--beds", "20,35,50"});
        EXPECT_EQ(refused.end.exitStatus, 2) << layer;
        EXPECT_NE(refused.err.find("would replace the input"), std::string::npos) << refused.err;
        // The lines' own file is not a link to the sheet, so its absence shows that every layer's
        // name is checked before the first is written.
        EXPECT_FALSE(fs::exists(folder / "u.geojson")) << layer;
        EXPECT_FALSE(fs::exists(folder / "p.png")) << layer;
        // The link goes so that the next turn is refused for its own layer alone.
        fs::remove(folder / layer);
    }
    EXPECT_EQ(fixture::bytesOf(sheet), before);
}

// What the dynamic loader maps for each program, as `ldd` asks it.
std::string loadedLibraries(const char* program, const fs::path& scratch) {
    // With this variable set, glibc's loader lists the libraries, indirect ones included, and
    // exits before the program starts, so --version is never acted on.
    fixture::ProgramRun run = fixture::runProgram(
        {program, "--version"}, scratch, [] { setenv("LD_TRACE_LOADED_OBJECTS", "1", 1); });
    EXPECT_EQ(run.end.exitStatus, 0) << program << ": " << run.err;
    return run.out;
}

TEST(GisLayers, PlainMemtoolLoadsNeitherGdalNorProjAndItsHelperBoth) {
    const fs::path folder = fixture::freshFolder("gis-libraries");
    const std::string plain = loadedLibraries(MEMTOOL_PROGRAM, folder);
    EXPECT_EQ(plain.find("libgdal"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("libproj"), std::string::npos) << plain;
    // The helper stands in memtool's own folder. Finding both names in its list also shows that
    // the listing does name such libraries, which gives the two absences above their meaning.
    const std::string helper = loadedLibraries(
        (fs::path(MEMTOOL_PROGRAM).parent_path() / "memtool-export").c_str(), folder);
    EXPECT_NE(helper.find("libgdal"), std::string::npos) << helper;
    EXPECT_NE(helper.find("libproj"), std::string::npos) << helper;
}

}  // namespace
