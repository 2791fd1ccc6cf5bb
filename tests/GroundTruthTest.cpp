// What memtool and the windows write is true on the ground: judged by PROJ's geodesics on the
// datum's ellipsoid and by GDAL's own reading and transformation of the files, not by the
// program's own frame.

#include <gdal.h>
#include <geodesic.h>
#include <gtest/gtest.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "sheet/ViewerSheet.h"
#include "support/CutFileReading.h"
#include "support/ChildProcess.h"
#include "support/MouseScript.h"
#include "support/SectionFigureXml.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";
// 523877 spans 35°15′–35°20′ N and 138°52′30″–139°00′ E on the Tokyo datum, in 200 x 200 cells.
constexpr double kWest = 138.875, kEast = 139.0, kNorth = 35.0 + 20.0 / 60, kSouth = 35.25;
constexpr double kRadian = std::numbers::pi / 180;

double longitudeAt(double x) {  // x in cells from the west edge
    return kWest + x * (kEast - kWest) / 200;
}
double latitudeAt(double y) {  // y in cells from the north edge
    return kNorth - y * (kNorth - kSouth) / 200;
}

// Distances and azimuths on Bessel's ellipsoid, the Tokyo datum's, through PROJ.
struct Bessel {
    geod_geodesic g;
    Bessel() { geod_init(&g, 6377397.155, 1 / 299.1528128); }
    // Metres from a to b and the azimuth at a, degrees clockwise from north.
    std::pair<double, double> inverse(double lonA, double latA, double lonB, double latB) const {
        double s = 0, azimuthA = 0, azimuthB = 0;
        geod_inverse(&g, latA, lonA, latB, lonB, &s, &azimuthA, &azimuthB);
        return {s, azimuthA};
    }
};

// The height of a plane through (lon0, lat0) at h0 dipping `dip` towards `dipDirection` (true
// north) at a point: the ground's distance from the reference along the dip direction.
double planeHeight(const Bessel& bessel, double lon0, double lat0, double h0, double dipDirection,
                   double dip, double lon, double lat) {
    auto [s, azimuth] = bessel.inverse(lon0, lat0, lon, lat);
    return h0 - std::tan(dip * kRadian) * s * std::cos((azimuth - dipDirection) * kRadian);
}

std::string runOk(const std::vector<std::string>& arguments, const fs::path& folder) {
    std::vector<std::string> command = {MEMTOOL_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    fixture::ProgramRun run = fixture::runProgram(command, folder);
    EXPECT_EQ(run.end.exitStatus, 0) << run.err;
    return run.out;
}

// The azimuth of a geodesic at its start, 0 to 360.
double azimuthAt(const Bessel& bessel, double x0, double y0, double x1, double y1) {
    const double azimuth =
        bessel.inverse(longitudeAt(x0), latitudeAt(y0), longitudeAt(x1), latitudeAt(y1)).second;
    return azimuth < 0 ? azimuth + 360 : azimuth;
}

// The apparent dip of a plane in a vertical section of the given azimuth, degrees, positive
// where it goes down along the section.
double apparentDipBy(double dip, double dipDirection, double sectionAzimuth) {
    const double across = std::cos((sectionAzimuth - dipDirection) * kRadian);
    const double apparent = std::atan(std::tan(dip * kRadian) * std::abs(across)) / kRadian;
    return across < 0 ? -apparent : apparent;
}

// The numbers a figure's statement holds, in order.
std::vector<double> numbersIn(const std::string& text) {
    std::vector<double> numbers;
    const std::regex number("[0-9]+(\\.[0-9]+)?");
    for (auto found = std::sregex_iterator(text.begin(), text.end(), number);
         found != std::sregex_iterator(); ++found) {
        numbers.push_back(std::stod(found->str()));
    }
    return numbers;
}

// The apparent dip a figure states, signed as apparentDipBy: "apparent dip 28.8°, down towards
// B", or in Japanese "視傾斜 28.8°（Bの方へ下がる）".
double statedApparentDip(const std::string& statement) {
    const double magnitude = numbersIn(statement).at(0);
    const bool towardsA = statement.find("towards A") != std::string::npos ||
                          statement.find("Aの方へ") != std::string::npos;
    return towardsA ? -magnitude : magnitude;
}

// The guide's plane, traced in the window with the mouse: N18ﾟE on the map's square cells,
// 10ﾟ towards the east.
const fixture::PlaneClicks kGuidePlane{150, 210, 156, 192, 190, 215, 60};
const double kGuideStrike = std::atan2(6.0, 18.0) / kRadian;  // the clicks' strike on the map

// The guide's plane where the cells really stand: the window falls tan 10° x 50 m a cell along
// the map's direction of the dip; on the ground a cell is as wide and as tall as the geodesics
// between neighbouring centres.
struct GroundDip {
    double dip, direction;
};
GroundDip guidePlaneOnTheGround(const Bessel& bessel) {
    const double ew =
        bessel.inverse(longitudeAt(99.5), latitudeAt(99.5), longitudeAt(100.5), latitudeAt(99.5))
            .first;
    const double ns =
        bessel.inverse(longitudeAt(99.5), latitudeAt(99.5), longitudeAt(99.5), latitudeAt(100.5))
            .first;
    const double mapDip = (kGuideStrike + 90) * kRadian, fall = std::tan(10 * kRadian) * 50;
    const double east = fall * std::sin(mapDip) / ew, north = fall * std::cos(mapDip) / ns;
    return {std::atan(std::hypot(east, north)) / kRadian, std::atan2(east, north) / kRadian};
}

// The vertices of every line of a GeoJSON file GDAL reads, in the file's own coordinates, with
// a field of its first feature.
struct Lines {
    std::vector<std::pair<double, double>> vertices;
    std::vector<std::size_t> starts;  // where each line begins among the vertices
    std::map<std::string, std::string> fields;
};
Lines readLines(const fs::path& file) {
    GDALAllRegister();
    Lines lines;
    GDALDatasetH dataset = GDALOpenEx(file.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    if (!dataset) {
        return lines;
    }
    OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
    OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
        if (wkbFlatten(OGR_G_GetGeometryType(geometry)) == wkbLineString) {
            lines.starts.push_back(lines.vertices.size());
            for (int k = 0; k < OGR_G_GetPointCount(geometry); ++k) {
                lines.vertices.emplace_back(OGR_G_GetX(geometry, k), OGR_G_GetY(geometry, k));
            }
            if (lines.fields.empty()) {
                for (int f = 0; f < OGR_FD_GetFieldCount(definition); ++f) {
                    lines.fields[OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(definition, f))] =
                        OGR_F_GetFieldAsString(feature, f);
                }
            }
        }
        OGR_F_Destroy(feature);
    }
    GDALClose(dataset);
    return lines;
}

// Longitude and latitude from one EPSG system to another, as GDAL transforms them.
std::vector<std::pair<double, double>> transformed(std::vector<std::pair<double, double>> points,
                                                   int from, int to) {
    OGRSpatialReferenceH source = OSRNewSpatialReference(nullptr);
    OGRSpatialReferenceH target = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(source, from);
    OSRImportFromEPSG(target, to);
    OSRSetAxisMappingStrategy(source, OAMS_TRADITIONAL_GIS_ORDER);
    OSRSetAxisMappingStrategy(target, OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformationH transform = OCTNewCoordinateTransformation(source, target);
    for (auto& [lon, lat] : points) {
        OCTTransform(transform, 1, &lon, &lat, nullptr);
    }
    OCTDestroyCoordinateTransformation(transform);
    OSRDestroySpatialReference(source);
    OSRDestroySpatialReference(target);
    return points;
}

// A section across the sheet is as long as the geodesic between its ends.
TEST(GroundTruth, ASectionIsAsLongAsTheGroundBetweenItsEnds) {
    const fs::path folder = fixture::freshFolder("section-length");
    const Bessel bessel;
    struct Case {
        const char* from;
        const char* to;
        double x0, y0, x1, y1;  // the ends in cells
    };
    const Case cases[] = {
        {"0,200", "400,200", 0, 100, 200, 100},
        {"200,0", "200,400", 100, 0, 100, 200},
        {"13,27", "371,388", 6.5, 13.5, 185.5, 194},
    };
    for (const Case& c : cases) {
        const std::string csv = runOk({"section", kGotemba.string(), "--from", c.from, "--to", c.to,
                                       "--svg", (folder / "s.svg").string()},
                                      folder);
        const std::string last = csv.substr(csv.rfind('\n', csv.size() - 2) + 1);
        std::vector<std::string> fields;
        std::stringstream row(last);
        for (std::string field; std::getline(row, field, ',');) {
            fields.push_back(field);
        }
        ASSERT_GE(fields.size(), 4u) << last;
        const double written = std::stod(fields[3]);
        const double geodesic =
            bessel.inverse(longitudeAt(c.x0), latitudeAt(c.y0), longitudeAt(c.x1), latitudeAt(c.y1))
                .first;
        EXPECT_NEAR(written / geodesic, 1, 0.001) << c.from << " to " << c.to;

        // The figure's distance axis: its plot and its last sample, at the line's end, stand as
        // far along as the geodesic is long; its bearing is the geodesic's at the start.
        const fixture::SectionFigure figure = fixture::readSectionFigure(folder / "s.svg");
        const double perMetre = figure.pixelsPerKilometre() / 1000;
        EXPECT_NEAR(figure.plotWidth / perMetre / geodesic, 1, 0.001) << c.from << " to " << c.to;
        EXPECT_NEAR(
            (figure.terrain.back().first - figure.terrain.front().first) / perMetre / geodesic, 1,
            0.001)
            << c.from << " to " << c.to;
        ASSERT_FALSE(figure.statements().empty());
        EXPECT_NE(figure.statements()[0].find("from true north"), std::string::npos);
        EXPECT_NEAR(numbersIn(figure.statements()[0]).at(0),
                    azimuthAt(bessel, c.x0, c.y0, c.x1, c.y1), 0.06)
            << figure.statements()[0];
    }
}

// The apparent dip the figure states is the dip the typed plane shows in a vertical section
// along the line, by hand on the ellipsoid: the typed dip direction against the geodesic's
// azimuth at the line's start.
TEST(GroundTruth, TheFigureStatesTheApparentDipOnTheGround) {
    const fs::path folder = fixture::freshFolder("section-apparent");
    const Bessel bessel;
    struct Case {
        const char* from;
        const char* to;
        double x0, y0, x1, y1;  // the ends in cells
        const char* strike;
        const char* dipText;
        double dipDirection, dip;
    };
    const Case cases[] = {
        {"0,200", "400,200", 0, 100, 200, 100, "N18E", "30E", 108, 30},
        {"200,0", "200,400", 100, 0, 100, 200, "N60W", "12.5/30", 30, 12.5},
        {"13,27", "371,388", 6.5, 13.5, 185.5, 194, "S10W", "70W", 280, 70},
        {"371,27", "13,388", 185.5, 13.5, 6.5, 194, "N45W", "45NE", 45, 45},
    };
    for (const Case& c : cases) {
        runOk({"section", kGotemba.string(), "--from", c.from, "--to", c.to, "--at", "200,200",
               "--strike", c.strike, "--dip", c.dipText, "--svg", (folder / "s.svg").string()},
              folder);
        const std::vector<std::string> statements =
            fixture::readSectionFigure(folder / "s.svg").statements();
        ASSERT_EQ(statements.size(), 3u) << c.from;
        const double expected =
            apparentDipBy(c.dip, c.dipDirection, azimuthAt(bessel, c.x0, c.y0, c.x1, c.y1));
        EXPECT_NEAR(statedApparentDip(statements[2]), expected, 0.1)
            << statements[2] << " for " << c.strike << " " << c.dipText;
    }
}

// The section window's figure measures the window's own line on the ground: as long as the
// geodesic between where its samples start and end, the window's plane stated on the ground
// beside its boxes, and that plane's apparent dip along the geodesic.
TEST(GroundTruth, TheWindowsSectionFigureIsMeasuredOnTheGround) {
    const fs::path folder = fixture::freshFolder("window-section-truth");
    const Bessel bessel;
    const GroundDip ground = guidePlaneOnTheGround(bessel);
    fixture::ViewerHarness window;
    window.open(kGotemba);
    window.form.outcorpClick();
    fixture::tracePlane(window, kGuidePlane);
    struct Case {
        float pressX, pressY, releaseX, releaseY;
    };
    const Case cases[] = {{20, 200, 380, 200}, {13, 27, 371, 388}, {390, 300, 30, 10}};
    for (const Case& c : cases) {
        window.form.profileClick();
        fixture::drag(window, c.pressX, c.pressY, c.releaseX, c.releaseY);
        const std::string label = std::to_string(c.pressX) + "," + std::to_string(c.pressY);
        const fs::path file = folder / ("figure" + std::to_string(&c - cases) + ".svg");
        window.window.saveDialogAsTyped = true;
        window.window.saveDialogAnswers.push_back(file.string());
        window.form.form2Command5Click();
        window.form.form2Command2Click();  // 取り消し, for the next
        // The window samples cell (x / 2, y / 2) of a pixel, rounded, whose centre is half a
        // cell before it on the grid, over as many cells as the drag's halves round to.
        const double x0 = c.pressX / 2 - 0.5, y0 = c.pressY / 2 - 0.5;
        const double x1 = x0 + std::nearbyint((c.releaseX - c.pressX) / 2);
        const double y1 = y0 + std::nearbyint((c.releaseY - c.pressY) / 2);
        const double geodesic =
            bessel.inverse(longitudeAt(x0), latitudeAt(y0), longitudeAt(x1), latitudeAt(y1)).first;
        const fixture::SectionFigure figure = fixture::readSectionFigure(file);
        ASSERT_TRUE(figure.wellFormed) << label;
        EXPECT_NEAR(figure.plotWidth / figure.pixelsPerKilometre() * 1000 / geodesic, 1, 0.001)
            << label;
        const std::vector<std::string> statements = figure.statements();
        ASSERT_EQ(statements.size(), 3u) << label;
        const double azimuth = azimuthAt(bessel, x0, y0, x1, y1);
        EXPECT_NEAR(numbersIn(statements[0]).at(0), azimuth, 0.06) << statements[0];
        // 面（地上）：走向 N…°E、傾斜 …°SE（窓の欄：N18ﾟE 10ﾟE）
        EXPECT_NE(statements[1].find("（窓の欄：N18ﾟE 10ﾟE）"), std::string::npos) << statements[1];
        EXPECT_NEAR(numbersIn(statements[1]).at(1), ground.dip, 0.06) << statements[1];
        EXPECT_NEAR(statedApparentDip(statements[2]),
                    apparentDipBy(ground.dip, ground.direction, azimuth), 0.1)
            << statements[2];
    }
}

// Every vertex of the outcrop line lies where the true plane, computed on the ellipsoid from the
// attitude typed, meets the ground between two neighbouring cell centres, within half a cell; and
// the line passes the reference cell's centre, which the file names.
TEST(GroundTruth, TheOutcropLineLiesWhereTheTypedPlaneMeetsTheGround) {
    const fs::path folder = fixture::freshFolder("outcrop-truth");
    const Bessel bessel;
    auto sheet = sheet::readViewerSheet(kGotemba);
    struct Case {
        const char* at;
        const char* strike;
        const char* dipText;
        double dipDirection, dip;
    };
    const Case cases[] = {
        {"200,200", "N18E", "30E", 108, 30},
        {"120,310", "N60W", "12.5/30", 30, 12.5},
        {"333,57", "S10W", "70W", 280, 70},
    };
    for (const Case& c : cases) {
        runOk({"outcrop", kGotemba.string(), (folder / "p.bmp").string(), "--at", c.at, "--strike",
               c.strike, "--dip", c.dipText, "--geojson", (folder / "t.geojson").string()},
              folder);
        const Lines lines = readLines(folder / "t.geojson");
        ASSERT_FALSE(lines.vertices.empty()) << c.at;
        // Back from WGS 84 to the sheet's datum with GDAL.
        const auto onTokyo = transformed(lines.vertices, 4326, 4301);
        const double lon0 = std::stod(lines.fields.at("reference_lon"));
        const double lat0 = std::stod(lines.fields.at("reference_lat"));
        const auto reference = transformed({{lon0, lat0}}, 4326, 4301).front();
        const double x0 = (reference.first - kWest) / (kEast - kWest) * 200;
        const double y0 = (kNorth - reference.second) / (kNorth - kSouth) * 200;
        // The reference is the centre of the cell --at names.
        std::istringstream at(c.at);
        double px = 0, py = 0;
        char comma = 0;
        at >> px >> comma >> py;
        EXPECT_NEAR(x0, std::floor(px / 2) + 0.5, 1e-3) << c.at;
        EXPECT_NEAR(y0, std::floor(py / 2) + 0.5, 1e-3) << c.at;
        const int column0 = static_cast<int>(std::floor(x0)) + 1;
        const int row0 = static_cast<int>(std::floor(y0)) + 1;
        const double h0 = sheet->elevation.at(column0, row0);
        EXPECT_DOUBLE_EQ(std::stod(lines.fields.at("reference_height")), h0) << c.at;
        auto difference = [&](int column, int row) {
            return sheet->elevation.at(column, row) -
                   planeHeight(bessel, reference.first, reference.second, h0, c.dipDirection, c.dip,
                               longitudeAt(column - 0.5), latitudeAt(row - 0.5));
        };
        double nearestToReference = 1e9;
        int far = 0;
        for (const auto& [lon, lat] : onTokyo) {
            // A vertex lies on the segment between two neighbouring centres.
            const double x = (lon - kWest) / (kEast - kWest) * 200 + 0.5;
            const double y = (kNorth - lat) / (kNorth - kSouth) * 200 + 0.5;
            nearestToReference =
                std::min(nearestToReference, std::hypot(x - x0 - 0.5, y - y0 - 0.5));
            // Between centres of one row, or of one column; the transformations there and back
            // keep a position to a few millionths of a cell.
            const bool across = std::abs(y - std::round(y)) < 1e-4;
            const int column = static_cast<int>(std::floor(across ? x : std::round(x)));
            const int row = static_cast<int>(std::floor(across ? std::round(y) : y));
            const int column1 = across ? column + 1 : column;
            const int row1 = across ? row : row + 1;
            const double d0 = difference(column, row), d1 = difference(column1, row1);
            const double along = across ? x - column : y - row;
            // A centre within a centimetre of the plane, the reference's among them, is where
            // the plane meets the ground there, whichever side the last digits put it.
            constexpr double kOnThePlane = 0.01;
            double crossing = 0;
            if (std::abs(d0) < kOnThePlane || std::abs(d1) < kOnThePlane) {
                crossing = std::abs(d0) < std::abs(d1) ? 0 : 1;
            } else if (d0 * d1 > 0) {
                ++far;  // the true plane does not cross this segment at all
                continue;
            } else {
                crossing = d0 / (d0 - d1);
            }
            far += std::abs(along - crossing) > 0.5;
        }
        EXPECT_EQ(far, 0) << c.at << ": " << far << " of " << onTokyo.size() << " vertices";
        EXPECT_LE(nearestToReference, 0.5) << c.at;
    }
}

// Every cell lies in the bed its ground's true distance from the plane along the plane's normal
// puts it in, the plane computed on the ellipsoid from the attitude typed; the beds' faces are
// those distances.
TEST(GroundTruth, BedsHaveTheirThicknessAlongTheNormalOnTheGround) {
    const fs::path folder = fixture::freshFolder("beds-truth");
    const Bessel bessel;
    auto sheet = sheet::readViewerSheet(kGotemba);
    runOk({"outcrop", kGotemba.string(), (folder / "p.bmp").string(), "--at", "200,200",
           "--strike", "N18E", "--dip", "30E", "--beds", "20,35,50", "--geojson",
           (folder / "t.geojson").string()},
          folder);
    const double faces[] = {0, 20, 55, 105};
    // The beds as GDAL reads them, on WGS 84; each cell's centre taken there by GDAL too.
    GDALAllRegister();
    GDALDatasetH dataset = GDALOpenEx((folder / "t_beds.geojson").c_str(), GDAL_OF_VECTOR,
                                      nullptr, nullptr, nullptr);
    ASSERT_TRUE(dataset);
    OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
    std::vector<std::pair<int, OGRGeometryH>> beds;
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        const int bed = OGR_F_GetFieldAsInteger(feature, OGR_F_GetFieldIndex(feature, "bed"));
        EXPECT_DOUBLE_EQ(OGR_F_GetFieldAsDouble(feature, OGR_F_GetFieldIndex(feature, "base")),
                         faces[bed - 1]);
        EXPECT_DOUBLE_EQ(OGR_F_GetFieldAsDouble(feature, OGR_F_GetFieldIndex(feature, "top")),
                         faces[bed]);
        beds.emplace_back(bed, OGR_G_Clone(OGR_F_GetGeometryRef(feature)));
        OGR_F_Destroy(feature);
    }
    ASSERT_EQ(beds.size(), 3u);
    const double lon0 = longitudeAt(100.5), lat0 = latitudeAt(100.5);
    const double h0 = sheet->elevation.at(101, 101);
    std::vector<std::pair<double, double>> centres;
    std::vector<std::pair<int, int>> cells;
    for (int column = 1; column <= 200; column += 3) {
        for (int row = 1; row <= 200; row += 3) {
            centres.emplace_back(longitudeAt(column - 0.5), latitudeAt(row - 0.5));
            cells.emplace_back(column, row);
        }
    }
    const auto onWgs84 = transformed(centres, 4301, 4326);
    int wrong = 0, judged = 0;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const auto [column, row] = cells[k];
        const double normal = (sheet->elevation.at(column, row) -
                               planeHeight(bessel, lon0, lat0, h0, 108, 30, centres[k].first,
                                           centres[k].second)) *
                              std::cos(30 * kRadian);
        bool nearAFace = false;
        std::optional<int> expected;
        for (int b = 0; b < 3; ++b) {
            if (normal >= faces[b] && normal < faces[b + 1]) {
                expected = b + 1;
            }
        }
        for (double face : faces) {
            nearAFace = nearAFace || std::abs(normal - face) < 0.5;
        }
        if (nearAFace) {
            continue;
        }
        OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
        OGR_G_AddPoint_2D(point, onWgs84[k].first, onWgs84[k].second);
        std::optional<int> found;
        for (const auto& [bed, area] : beds) {
            if (OGR_G_Within(point, area)) {
                found = bed;
            }
        }
        OGR_G_DestroyGeometry(point);
        wrong += found != expected;
        ++judged;
    }
    for (auto& [bed, area] : beds) {
        OGR_G_DestroyGeometry(area);
    }
    GDALClose(dataset);
    EXPECT_GT(judged, 4000);
    EXPECT_EQ(wrong, 0) << "of " << judged;
}

// The plane three points fix passes through them: the line passes each point given at the
// ground's elevation, and memtool says the plane.
TEST(GroundTruth, ThreePointsAreOnTheirTrace) {
    const fs::path folder = fixture::freshFolder("three-truth");
    const std::vector<std::string> points = {"101,101", "301,121", "201,301"};
    std::vector<std::string> arguments = {"outcrop",
                                          kGotemba.string(),
                                          (folder / "p.bmp").string(),
                                          "--geojson",
                                          (folder / "t.geojson").string(),
                                          "--three-points"};
    arguments.insert(arguments.end(), points.begin(), points.end());
    const std::string said = runOk(arguments, folder);
    EXPECT_NE(said.find("plane through the three points: strike "), std::string::npos) << said;
    EXPECT_NE(said.find("by the right-hand rule"), std::string::npos) << said;
    const Lines lines = readLines(folder / "t.geojson");
    const auto onTokyo = transformed(lines.vertices, 4326, 4301);
    for (const std::string& point : points) {
        const double x = std::stod(point) / 2, y = std::stod(point.substr(point.find(',') + 1)) / 2;
        double nearest = 1e9;
        for (const auto& [lon, lat] : onTokyo) {
            nearest = std::min(nearest, std::hypot((lon - kWest) / (kEast - kWest) * 200 - x,
                                                   (kNorth - lat) / (kNorth - kSouth) * 200 - y));
        }
        EXPECT_LE(nearest, 0.75) << point;  // within half a cell of the centre the point is in
    }
}

// The window's trace saved as layers on WGS 84: the lines are those of the window's own
// arithmetic, as memtool --nominal-cells writes them on the sheet's datum, where GDAL puts them
// on WGS 84; the files give the plane's attitude on the ground beside the one the boxes show,
// and the ground attitude is the window's plane where the cells really stand.
TEST(GroundTruth, TheWindowsTraceIsSavedWithItsPlanesAttitudeOnTheGround) {
    const fs::path folder = fixture::freshFolder("window-truth");
    fixture::ViewerHarness window;
    window.open(kGotemba);
    window.form.outcorpClick();
    fixture::tracePlane(window, kGuidePlane);
    window.window.saveDialogAsTyped = true;
    window.window.saveDialogAnswers.push_back((folder / "window").string());
    window.form.savetraceClick();
    const Lines saved = readLines(folder / "window.geojson");
    ASSERT_FALSE(saved.vertices.empty());
    EXPECT_EQ(saved.fields.at("window_strike"), "N18ﾟE");
    EXPECT_EQ(saved.fields.at("window_dip"), "10ﾟE");

    std::ostringstream typed;
    typed.precision(17);
    typed << kGuideStrike;
    runOk({"outcrop", kGotemba.string(), (folder / "p.png").string(), "--at", "150,210", "--strike",
           typed.str(), "--dip", "10E", "--geojson", (folder / "memtool.geojson").string(),
           "--nominal-cells"},
          folder);
    const Lines nominal = readLines(folder / "memtool.geojson");
    ASSERT_EQ(nominal.vertices.size(), saved.vertices.size());
    const auto onWgs84 = transformed(nominal.vertices, 4301, 4326);
    for (std::size_t k = 0; k < onWgs84.size(); ++k) {
        EXPECT_NEAR(onWgs84[k].first, saved.vertices[k].first, 1e-9);
        EXPECT_NEAR(onWgs84[k].second, saved.vertices[k].second, 1e-9);
    }

    const GroundDip ground = guidePlaneOnTheGround(Bessel());
    EXPECT_NEAR(std::stod(saved.fields.at("dip_angle")), ground.dip, 0.05);
    EXPECT_NEAR(std::stod(saved.fields.at("dip_direction")), ground.direction, 0.1);
    EXPECT_NE(saved.fields.at("dip").find("°"), std::string::npos);
}

}  // namespace

namespace {

// The sheet's size on the ellipsoid, metres: east-west along its middle latitude, north-south
// along its middle meridian.
std::pair<double, double> sheetOnTheGround() {
    const Bessel bessel;
    const double middleLatitude = (kNorth + kSouth) / 2, middleLongitude = (kWest + kEast) / 2;
    return {bessel.inverse(kWest, middleLatitude, kEast, middleLatitude).first,
            bessel.inverse(middleLongitude, kNorth, middleLongitude, kSouth).first};
}

// The extent in millimetres of what a PDF's first page paints in colour (not black or white),
// at 10 pixels a millimetre, as poppler renders it.
std::pair<double, double> paintedOnFirstPage(const fs::path& pdf, const fs::path& folder) {
    fixture::ProgramRun run = fixture::runProgram(
        {"/usr/bin/pdftoppm", "-r", "254", "-f", "1", "-l", "1", "-png", pdf.string(),
         (folder / "page").string()},
        folder);
    EXPECT_EQ(run.end.exitStatus, 0) << run.err;
    fs::path png;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("page")) {
            png = entry.path();
        }
    }
    GDALAllRegister();
    GDALDatasetH dataset = GDALOpen(png.c_str(), GA_ReadOnly);
    if (!dataset) {
        ADD_FAILURE() << "no page rendered";
        return {0, 0};
    }
    const int width = GDALGetRasterXSize(dataset), height = GDALGetRasterYSize(dataset);
    std::vector<std::vector<unsigned char>> bands(3, std::vector<unsigned char>(
                                                         static_cast<std::size_t>(width) * height));
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(GDALRasterIO(GDALGetRasterBand(dataset, b + 1), GF_Read, 0, 0, width, height,
                               bands[static_cast<std::size_t>(b)].data(), width, height, GDT_Byte,
                               0, 0),
                  CE_None);
    }
    GDALClose(dataset);
    int west = width, east = -1, north = height, south = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t k = static_cast<std::size_t>(y) * width + x;
            const int r = bands[0][k], g = bands[1][k], b = bands[2][k];
            // Saturated: the card's colour, not the text, the lines or the paper.
            if (std::max({r, g, b}) - std::min({r, g, b}) > 60) {
                west = std::min(west, x), east = std::max(east, x);
                north = std::min(north, y), south = std::max(south, y);
            }
        }
    }
    return {(east - west + 1) / 10.0, (south - north + 1) / 10.0};
}

}  // namespace

// The model lies on a printed map of its scale: its cut files, overview, PDF and STL are the
// sheet's true size on the ellipsoid at the stated scale, within half a percent, at the scale
// that fits A4 and at the map's own 1:25000; the window's save is as large.
TEST(GroundTruth, TheModelIsTheSheetsTrueSizeAtItsScale) {
    const fs::path folder = fixture::freshFolder("model-size");
    const auto [eastWest, northSouth] = sheetOnTheGround();
    auto expectTrue = [&](double widthMm, double heightMm, int scale, const std::string& what) {
        EXPECT_NEAR(widthMm / (eastWest * 1000 / scale), 1, 0.005) << what << " east-west";
        EXPECT_NEAR(heightMm / (northSouth * 1000 / scale), 1, 0.005) << what << " north-south";
    };
    for (const std::string scale : {"", "1:25000"}) {
        const fs::path cards = folder / ("cards" + scale.substr(scale.empty() ? 0 : 2));
        std::vector<std::string> command = {"model",      kGotemba.string(), cards.string(),
                                            "--interval", "100",             "--stl",
                                            (cards.string() + ".stl")};
        if (!scale.empty()) {
            command.insert(command.end(), {"--scale", scale});
        }
        const std::string report = runOk(command, folder);
        const std::size_t at = report.find("scale 1:");
        ASSERT_NE(at, std::string::npos) << report;
        const int n = std::stoi(report.substr(at + 8));
        // The report states the size.
        char size[64];
        std::snprintf(size, sizeof size, "size %.1f x %.1f mm", eastWest * 1000 / n,
                      northSouth * 1000 / n);
        EXPECT_NE(report.find(size), std::string::npos) << report;
        const fixture::CutSvg layer = fixture::readCutSvg(fixture::bytesOf(cards / "523877_01.svg"));
        expectTrue(layer.widthMm, layer.heightMm, n, "cut file");
        std::smatch box;
        const std::string overview = fixture::bytesOf(cards / "523877_overview.svg");
        ASSERT_TRUE(std::regex_search(overview, box,
                                      std::regex("<rect x=\"0\" y=\"0\" width=\"([0-9.]+)\" "
                                                 "height=\"([0-9.]+)\"")));
        expectTrue(std::stod(box[1]), std::stod(box[2]), n, "overview");
        // The bottom layer's card is the whole sheet.
        if (scale.empty()) {
            const auto [w, h] = paintedOnFirstPage(cards / "523877_layers.pdf", folder);
            expectTrue(w, h, n, "PDF");
        }
        GDALAllRegister();
        std::string stl = fixture::bytesOf(cards.string() + ".stl");
        float west = 1e9f, east = -1e9f, south = 1e9f, north = -1e9f;
        std::uint32_t count = 0;
        std::memcpy(&count, stl.data() + 80, 4);
        for (std::uint32_t t = 0; t < count; ++t) {
            for (int v = 0; v < 3; ++v) {
                float xy[2];
                std::memcpy(xy, stl.data() + 84 + 50 * t + 12 + 12 * v, 8);
                west = std::min(west, xy[0]), east = std::max(east, xy[0]);
                south = std::min(south, xy[1]), north = std::max(north, xy[1]);
            }
        }
        expectTrue(east - west, north - south, n, "STL");
    }
    // 模型用型紙を保存 in the window, at the scale that fits A4: as memtool's.
    fixture::ViewerHarness window;
    window.open(kGotemba);
    window.form.modelClick();
    window.form.form3OkClick();
    window.window.folderDialogAnswers = {(folder / "window").string()};
    window.form.cutsaveClick();
    const fixture::CutSvg saved =
        fixture::readCutSvg(fixture::bytesOf(folder / "window/523877_01.svg"));
    expectTrue(saved.widthMm, saved.heightMm, 52000, "the window's cut file");
}
