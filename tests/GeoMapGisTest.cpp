// The geological map on the ground as a GIS and a geodesist see it: the GeoPackage judged by GDAL
// and GEOS, distances by PROJ's geodesics on the datum's ellipsoid, not by the program's frame.
#include <gdal.h>
#include <geodesic.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>

#include "geo/OutcropLines.h"
#include "geomap/MapCells.h"
#include "geomap/MapFile.h"
#include "geomap/MapLaying.h"
#include "geomap/MapLines.h"
#include "geomap/StructureContours.h"
#include "memtool/SheetFrame.h"
#include "memtool/SheetOpening.h"
#include "support/ChildProcess.h"
#include "support/GdalRead.h"
#include "support/SheetFixture.h"

namespace {

namespace fs = std::filesystem;

// The sample path is fixed at build time through TOLMAR_SAMPLES. The coordinates below describe
// this one sheet, so another sheet here needs other bounds.
const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";
// 523877 spans 35°15′–35°20′ N and 138°52′30″–139°00′ E on the Tokyo datum, in 200 x 200 cells.
constexpr double kWest = 138.875, kEast = 139.0, kNorth = 35.0 + 20.0 / 60, kSouth = 35.25;
const double kRadian = std::numbers::pi / 180;

// x counts cells from the sheet's western edge, 0 to 200, and not cell centres: a cell is
// 0.000625° wide, so x = 100 gives 138.9375.
double longitudeAt(double x) {
    return kWest + x * (kEast - kWest) / 200;
}
// y grows southward from the northern edge, hence the subtraction: y = 0 gives 35°20′ and y = 200
// gives 35°15′.
double latitudeAt(double y) {
    return kNorth - y * (kNorth - kSouth) / 200;
}

// A run of JSON members without the outer braces and without a trailing comma, so that a test can
// append "faults" to it or close it as it stands. Both contacts have the same attitude and differ
// only in their point. "at" counts map pixels, two to a cell, so 140 and 120 lie at columns 70 and
// 60.
const std::string kContacts = R"(
  "units": [{"name": "Upper", "colour": "#e0c070"}, {"name": "Middle"}, {"name": "Lower"}],
  "contacts": [{"base_of": "Upper", "at": [140, 200], "strike": "N18E", "dip": "30E"},
               {"base_of": "Middle", "at": [120, 200], "strike": "N18E", "dip": "30E"}])";

// The body supplies the members after "sheet". The opening brace, the comma and the closing brace
// come from here, so the body must bring none of them.
fs::path writeMap(const fs::path& folder, const std::string& body) {
    fixture::writeBytes(folder / "map.json",
                        R"({"sheet": ")" + kGotemba.string() + "\",\n" + body + "}\n");
    return folder / "map.json";
}

// A failed ASSERT leaves only this helper and not the test that called it. Each caller therefore
// asserts for itself that the output opened before reading it.
void runMemtool(const std::vector<std::string>& arguments, const fs::path& folder) {
    std::vector<std::string> command = {MEMTOOL_PROGRAM, "geomap"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const fixture::ProgramRun run = fixture::runProgram(command, folder);
    ASSERT_EQ(run.end.exitStatus, 0) << run.err;
}

// The geometry is a clone owned by whoever holds the Feature. The struct has no destructor, so
// each one must be handed to OGR_G_DestroyGeometry, once.
struct Feature {
    OGRGeometryH geometry;
    std::string name;
};

// Runs the program to write a GeoPackage and reads it back through OGR. The units are judged as a
// partition of the sheet, then each layer is held against a table of geometry and field types.
TEST(GeoMapGis, TheUnitsCoverTheSheetOnceWithValidPolygonsAndTheLayersAreTyped) {
    const fs::path folder = fixture::freshFolder("geomap-gpkg");
    // The two faults give their movement in the two different ways, by throw and by slip along a
    // pitch, and they put features in the faults layer, which must not be empty below.
    const fs::path map = writeMap(folder, kContacts.substr(0) + R"(,
  "faults": [{"name": "F1", "at": [200, 100], "strike": "N80W", "dip": "70N", "throw": 50,
              "down": "N"}, {"name": "F2", "at": [300, 300], "strike": "NS", "dip": "80W",
              "slip": {"pitch": "60N", "distance": 200}, "down": "W"}])");
    runMemtool(
        {map.string(), (folder / "map.png").string(), "--gpkg", (folder / "map.gpkg").string()},
        folder);
    // The drivers must be registered before anything is opened. Registering them again in another
    // test does no harm.
    GDALAllRegister();
    GDALDatasetH dataset =
        GDALOpenEx((folder / "map.gpkg").c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    ASSERT_NE(dataset, nullptr);
    OGRLayerH units = GDALDatasetGetLayerByName(dataset, "units");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(OGR_L_GetGeomType(units), wkbMultiPolygon);
    std::vector<Feature> features;
    OGR_L_ResetReading(units);
    // Each feature returned is the caller's to destroy, while the geometry inside it is only
    // borrowed. The clone and the copied name are what outlive OGR_F_Destroy.
    while (OGRFeatureH feature = OGR_L_GetNextFeature(units)) {
        features.push_back({OGR_G_Clone(OGR_F_GetGeometryRef(feature)),
                            OGR_F_GetFieldAsString(feature, OGR_F_GetFieldIndex(feature, "name"))});
        OGR_F_Destroy(feature);
    }
    ASSERT_EQ(features.size(), 3u);
    // The coordinates are degrees, so the areas are square degrees: 0.125 × 0.08333 is about
    // 0.0104. The tolerances are fractions of that.
    const double sheetArea = (kEast - kWest) * (kNorth - kSouth);
    double total = 0;
    OGRGeometryH all = OGR_G_CreateGeometry(wkbMultiPolygon);
    for (std::size_t a = 0; a < features.size(); ++a) {
        EXPECT_TRUE(OGR_G_IsValid(features[a].geometry)) << features[a].name;
        // The sum and the union must both equal the sheet. The sum alone would let an overlap hide
        // a gap of the same size, and the union alone would not notice an overlap.
        total += OGR_G_Area(features[a].geometry);
        for (std::size_t b = a + 1; b < features.size(); ++b) {
            OGRGeometryH overlap = OGR_G_Intersection(features[a].geometry, features[b].geometry);
            EXPECT_LT(overlap ? OGR_G_Area(overlap) : 0, sheetArea * 1e-12)
                << features[a].name << " and " << features[b].name << " overlap";
            OGR_G_DestroyGeometry(overlap);
        }
        // OGR_G_Union makes a new geometry and leaves its inputs alone, so the previous union is
        // destroyed before its handle is replaced. The first round joins the empty multipolygon to
        // the first unit.
        OGRGeometryH joined = OGR_G_Union(all, features[a].geometry);
        OGR_G_DestroyGeometry(all);
        all = joined;
    }
    EXPECT_NEAR(total, sheetArea, sheetArea * 1e-12);
    EXPECT_NEAR(OGR_G_Area(all), sheetArea, sheetArea * 1e-12);
    // Area says nothing of position: a map shifted as a whole would have passed so far. The
    // north-western corner pins it to the sheet.
    OGREnvelope envelope;
    OGR_G_GetEnvelope(all, &envelope);
    EXPECT_NEAR(envelope.MinX, kWest, 1e-12);
    EXPECT_NEAR(envelope.MaxY, kNorth, 1e-12);
    OGR_G_DestroyGeometry(all);
    for (Feature& feature : features) {
        OGR_G_DestroyGeometry(feature.geometry);
    }

    struct Typed {
        const char* layer;
        OGRwkbGeometryType geometry;
        std::vector<std::pair<const char*, OGRFieldType>> fields;
    };
    const Typed layers[] = {
        {"units",
         wkbMultiPolygon,
         {{"name", OFTString}, {"age_order", OFTInteger64}, {"colour", OFTString}}},
        {"contacts", wkbLineString, {{"base_of", OFTString}, {"kind", OFTString}}},
        {"faults",
         wkbLineString,
         {{"name", OFTString},
          {"throw_m", OFTReal},
          {"slip_m", OFTReal},
          {"downthrown", OFTString}}},
        {"attitudes",
         wkbPoint,
         {{"strike", OFTReal},
          {"dip", OFTReal},
          {"dip_direction", OFTReal},
          {"dip_text", OFTString}}},
    };
    for (const Typed& typed : layers) {
        OGRLayerH layer = GDALDatasetGetLayerByName(dataset, typed.layer);
        ASSERT_NE(layer, nullptr) << typed.layer;
        EXPECT_EQ(OGR_L_GetGeomType(layer), typed.geometry) << typed.layer;
        EXPECT_GT(OGR_L_GetFeatureCount(layer, TRUE), 0) << typed.layer;
        OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
        // OGR_FD_GetFieldIndex gives -1 for a name the layer lacks, so the index is asserted
        // before it is used to fetch the definition.
        for (auto [name, type] : typed.fields) {
            const int index = OGR_FD_GetFieldIndex(definition, name);
            ASSERT_GE(index, 0) << typed.layer << "." << name;
            EXPECT_EQ(OGR_Fld_GetType(OGR_FD_GetFieldDefn(definition, index)), type)
                << typed.layer << "." << name;
        }
    }
    // The layers and their definitions belong to the dataset, so it is closed only after the last
    // of them has been read.
    GDALClose(dataset);
}

TEST(GeoMapGis, TheDepthRasterIsTheGroundLessTheContactOnEachSideOfAFault) {
    // A level contact at 600 m, cut by a vertical fault striking east whose northern block is
    // thrown down 100 m.
    const fs::path folder = fixture::freshFolder("geomap-depth");
    // Pixel 201 is row 100.5, midway between two rows of cells, so no cell stands on the fault at
    // its point. Rows up to 100 fall in the northern block and rows from 101 in the southern.
    const fs::path map = writeMap(folder, R"(
  "units": [{"name": "Upper"}, {"name": "Lower"}],
  "contacts": [{"base_of": "Upper", "at": [200, 200, 600], "strike": "EW", "dip": "0"}],
  "faults": [{"name": "F", "at": [200, 201, 0], "strike": "EW", "dip": "90N", "throw": 100,
              "down": "N"}])");
    runMemtool({map.string(), (folder / "map.png").string(), "--depth", "Upper",
                (folder / "depth.tif").string()},
               folder);
    GDALAllRegister();
    GDALDatasetH dataset = GDALOpen((folder / "depth.tif").c_str(), GA_ReadOnly);
    ASSERT_NE(dataset, nullptr);
    // Elements 0 and 3 are the outer corner of the north-western pixel, not its centre, and so
    // must equal the sheet's own corner.
    std::array<double, 6> transform{};
    ASSERT_EQ(GDALGetGeoTransform(dataset, transform.data()), CE_None);
    EXPECT_NEAR(transform[0], kWest, 1e-12);
    EXPECT_NEAR(transform[3], kNorth, 1e-12);
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    EXPECT_EQ(GDALGetRasterDataType(band), GDT_Float32);
    std::vector<float> depths(200 * 200);
    // The window and the buffer are both 200 x 200, so GDAL hands over one value for each cell
    // without resampling.
    ASSERT_EQ(
        GDALRasterIO(band, GF_Read, 0, 0, 200, 200, depths.data(), 200, 200, GDT_Float32, 0, 0),
        CE_None);
    GDALClose(dataset);
    std::ostringstream err;
    const auto sheet = memtool::openSheet(kGotemba, false, err);
    for (int row = 1; row <= 200; ++row) {
        // This leaves out rows 99 to 102.
        if (std::abs(row - 100.5) < 2) {
            continue;  // the fault runs along the parallel through its point, cells of a row apart
        }
        for (int column = 1; column <= 200; column += 7) {
            // The northern block went down 100 m, so the contact there lies at 500 m. Ground at
            // 800 m would be 300 m above it north of the fault and 200 m south of it.
            const double contact = row <= 100 ? 500 : 600;
            // The raster runs row by row from the north-west and counts from 0, while the sheet's
            // cells count from 1. The millimetre allows for depths stored as 32-bit floats.
            EXPECT_NEAR(depths[(row - 1) * 200 + (column - 1)],
                        sheet->elevation.at(column, row) - contact, 1e-3)
                << column << "," << row;
        }
    }
}

// Metres from a to b on Bessel's ellipsoid, and the azimuth at a.
struct Bessel {
    geod_geodesic g;
    Bessel() { geod_init(&g, 6377397.155, 1 / 299.1528128); }
    // The azimuth is in degrees clockwise from north. geod_inverse takes latitude before
    // longitude, the reverse of x before y.
    std::pair<double, double> inverse(geo::SheetPoint a, geo::SheetPoint b) const {
        double s = 0, azimuthA = 0, azimuthB = 0;
        geod_inverse(&g, latitudeAt(a.y), longitudeAt(a.x), latitudeAt(b.y), longitudeAt(b.x), &s,
                     &azimuthA, &azimuthB);
        return {s, azimuthA};
    }
};

struct LaidOnGotemba {
    LaidOnGotemba()
        : sheet(memtool::openSheet(kGotemba, false, err)),
          frame(memtool::sheetFrame(*sheet, kGotemba, false, false, std::nullopt, err)),
          map(geomap::layMap(
              geomap::parseMapText(R"({"sheet": "s.mem",)" + kContacts + "}", "map.json"),
              sheet->elevation, {frame.grid, frame.ground, frame.placement->extent, false},
              "map.json")) {}
    // Members are initialised in the order declared here, whatever the constructor's list says.
    // The stream must exist before openSheet writes to it, the sheet before its frame, and both
    // before the map is laid.
    std::ostringstream err;
    std::unique_ptr<sheet::ViewerSheet> sheet;
    memtool::SheetFrame frame;
    geomap::GeologicalMap map;
};

TEST(GeoMapGis, StructureContoursOnTheGroundAreIntervalOverTanDipApart) {
    const LaidOnGotemba laid;
    const std::vector<geomap::StructureContour> contours =
        geomap::structureContours(laid.map, 1, 100, laid.frame.grid);
    const Bessel bessel;
    // 100 / tan 30° is 173.2 m, and the half per cent allowed below is about 0.87 m. Index 1 above
    // is the base of "Middle".
    const double wanted = 100 / std::tan(30 * kRadian);
    int measured = 0;
    for (std::size_t k = 0; k + 1 < contours.size(); ++k) {
        ASSERT_EQ(contours[k + 1].height - contours[k].height, 100);
        for (const geo::Polyline& line : contours[k].lines) {
            for (std::size_t v = 0; v < line.size(); v += 25) {
                const geo::SheetPoint p = line[v];
                // Within ten cells of the edge the next level's line may already have run off the
                // sheet, leaving no vertex opposite P.
                if (p.x < 10 || p.x > 190 || p.y < 10 || p.y > 190) {
                    continue;
                }
                // The distance to the next level's line, square to it: from the nearest vertex
                // A there and the next along it, B, |AP| sin(angle PAB).
                double nearest = INFINITY;
                geo::SheetPoint a{}, b{};
                for (const geo::Polyline& next : contours[k + 1].lines) {
                    for (std::size_t n = 0; n + 1 < next.size(); ++n) {
                        // This distance in cells only picks a vertex. Cells are not square on the
                        // ground, but a neighbouring vertex serves as well, since the sine below
                        // takes out the part of AP that runs along the line.
                        const double d = std::hypot(next[n].x - p.x, next[n].y - p.y);
                        if (d < nearest) {
                            nearest = d;
                            a = next[n];
                            b = next[n + 1];
                        }
                    }
                }
                // Both azimuths are taken at A, so their difference is the angle PAB. Measuring
                // from P would give a bearing at the wrong end.
                const auto [ap, azimuthP] = bessel.inverse(a, p);
                const double azimuthB = bessel.inverse(a, b).second;
                EXPECT_NEAR(ap * std::abs(std::sin((azimuthP - azimuthB) * kRadian)), wanted,
                            wanted * 0.005)
                    << contours[k].height << " at " << p.x << "," << p.y;
                ++measured;
            }
        }
    }
    // Without this the test would pass when no contours were drawn or every vertex was skipped.
    EXPECT_GT(measured, 50);
}

// Where two segments cross, if they do.
std::optional<geo::SheetPoint> crossing(geo::SheetPoint a, geo::SheetPoint b, geo::SheetPoint c,
                                        geo::SheetPoint d) {
    // Zero for parallel segments, including two that overlap on one line, which count as not
    // crossing.
    const double denominator = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
    if (denominator == 0) {
        return std::nullopt;
    }
    // t and u are the fractions along ab and cd, ends included. For (0,0)–(2,0) and (1,-1)–(1,1)
    // the denominator is 4 and both come to 0.5, giving (1,0).
    const double t = ((c.x - a.x) * (d.y - c.y) - (c.y - a.y) * (d.x - c.x)) / denominator;
    const double u = ((c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x)) / denominator;
    if (t < 0 || t > 1 || u < 0 || u > 1) {
        return std::nullopt;
    }
    return geo::SheetPoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

double distanceToSegment(geo::SheetPoint p, geo::SheetPoint a, geo::SheetPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // This is the squared length, as the projection needs. For p (5,4) and the segment
    // (0,0)–(2,0), t is 10 / 4, clamped to 1, and the distance is that to b: 5. A segment of no
    // length gives the distance to a.
    const double length = dx * dx + dy * dy;
    const double t =
        length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// Where the contact's plane and the ground have the same height, the contact crops out. Each
// crossing of the two sets of contours is such a point, found without the contact lines it is then
// compared with.
TEST(GeoMapGis, WhereAStructureContourMeetsTheGroundsContourOfItsHeightTheContactPasses) {
    const LaidOnGotemba laid;
    const geomap::MapCells cells(laid.map, laid.sheet->elevation, laid.frame.grid);
    const std::vector<geomap::MapLine> contacts = geomap::contactLines(laid.map, cells);
    const std::vector<geo::Polyline>& contact = contacts[1].lines;
    int met = 0;
    for (const geomap::StructureContour& contour :
         geomap::structureContours(laid.map, 1, 50, laid.frame.grid)) {
        // The ground's contour of the same height, traced as the outcrop lines are.
        const geo::PlaneDifference ground(
            [&](int c, int r) { return static_cast<int>(laid.sheet->elevation.at(c, r)); },
            [&](int, int) { return contour.height; });
        for (const geo::Polyline& topographic : geo::traceOutcropLines(ground)) {
            for (const geo::Polyline& structure : contour.lines) {
                for (std::size_t i = 0; i + 1 < topographic.size(); ++i) {
                    for (std::size_t j = 0; j + 1 < structure.size(); ++j) {
                        const std::optional<geo::SheetPoint> x = crossing(
                            topographic[i], topographic[i + 1], structure[j], structure[j + 1]);
                        if (!x) {
                            continue;
                        }
                        double nearest = INFINITY;
                        for (const geo::Polyline& line : contact) {
                            for (std::size_t k = 0; k + 1 < line.size(); ++k) {
                                nearest =
                                    std::min(nearest, distanceToSegment(*x, line[k], line[k + 1]));
                            }
                        }
                        // The distance is in cells: half a cell is allowed, because the three
                        // lines are each traced separately through the grid.
                        EXPECT_LE(nearest, 0.5) << contour.height << " at " << x->x << "," << x->y;
                        ++met;
                    }
                }
            }
        }
    }
    EXPECT_GT(met, 10);
}

}  // namespace
