/*
 * Writes a computed map as a GeoPackage of four tables (units, contacts, faults, attitudes), and a
 * grid of depths as a GeoTIFF. Both build their file in GDAL's memory and copy it to the target
 * only after the dataset has been closed and no failure was found. Geometries turns sheet
 * positions into longitude and latitude, and Table puts the rows of one layer into a single
 * transaction. A failure inside a table is remembered, not thrown, and is looked at once at the
 * end.
 */
#include "geomap/MapGeoPackage.h"

#include <cpl_error.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <array>
#include <cmath>
#include <variant>

#include "geo/GdalMemoryFile.h"
#include "geomap/MapFile.h"
#include "geomap/UnitAreas.h"

namespace geomap {

namespace {

// Cells along one side of the sheet: the scale by which positions become degrees, and the width
// and height of the depth raster.
constexpr int kCells = 200;

using Value = std::variant<std::monostate, std::string, std::int64_t, double>;
// The order of the fields in a table's list is the order in which Table::add expects its values.
struct Field {
    const char* name;
    OGRFieldType type;
};

// Geometries in degrees of the sheet's datum, longitude first.
class Geometries {
  public:
    explicit Geometries(const geo::GeoExtent& extent) : extent_(extent) {}

    // The geometry belongs to the caller, who passes it on to Table::add.
    OGRGeometryH point(double x, double y) const {
        OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
        OGR_G_SetPoint_2D(point, 0, extent_.longitudeAt(x, kCells), extent_.latitudeAt(y, kCells));
        return point;
    }
    OGRGeometryH line(const geo::Polyline& points, OGRwkbGeometryType type = wkbLineString) const {
        OGRGeometryH line = OGR_G_CreateGeometry(type);
        for (const geo::SheetPoint& p : points) {
            OGR_G_AddPoint_2D(line, extent_.longitudeAt(p.x, kCells),
                              extent_.latitudeAt(p.y, kCells));
        }
        return line;
    }
    // Adding "directly" hands each ring to its polygon and each polygon to the whole, so only the
    // outermost geometry is left to free. OGR takes a polygon's first ring as its outline and the
    // later ones as holes, so the order of the rings matters.
    OGRGeometryH multiPolygon(const std::vector<geo::Polygon>& regions) const {
        OGRGeometryH polygons = OGR_G_CreateGeometry(wkbMultiPolygon);
        for (const geo::Polygon& region : regions) {
            OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
            for (const geo::Polyline& ring : region) {
                OGR_G_AddGeometryDirectly(polygon, line(ring, wkbLinearRing));
            }
            OGR_G_AddGeometryDirectly(polygons, polygon);
        }
        return polygons;
    }

  private:
    // A reference, so the extent must outlive this object.
    const geo::GeoExtent& extent_;
};

// One layer being filled. `whole_` turns false at the first failure and stays so; later steps are
// then skipped, and finish() reports it. Call add for each row, then finish once, before the
// dataset is closed.
class Table {
  public:
    Table(GDALDatasetH dataset, OGRSpatialReferenceH srs, const char* name, OGRwkbGeometryType type,
          std::initializer_list<Field> fields)
        : name_(name) {
        layer_ = GDALDatasetCreateLayer(dataset, name, srs, type, nullptr);
        whole_ = layer_ != nullptr;
        for (const Field& field : fields) {
            if (whole_) {
                // The layer makes its own copy of the definition, so this one is freed whether or
                // not the field was created.
                OGRFieldDefnH definition = OGR_Fld_Create(field.name, field.type);
                whole_ = OGR_L_CreateField(layer_, definition, TRUE) == OGRERR_NONE;
                OGR_Fld_Destroy(definition);
            }
        }
        // One transaction holds all the rows; without it each row would be committed by itself,
        // which is slow in a GeoPackage's SQLite file.
        whole_ = whole_ && OGR_L_StartTransaction(layer_) == OGRERR_NONE;
    }

    // Takes over the geometry in either case: it is freed here if the table has already failed,
    // and otherwise goes to the feature, which frees it when destroyed. Values are matched to
    // fields by position alone, and an empty Value becomes a null.
    void add(OGRGeometryH geometry, std::initializer_list<Value> values) {
        if (!whole_) {
            OGR_G_DestroyGeometry(geometry);
            return;
        }
        OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer_));
        int index = 0;
        for (const Value& value : values) {
            if (const auto* text = std::get_if<std::string>(&value)) {
                OGR_F_SetFieldString(feature, index, text->c_str());
            } else if (const auto* whole = std::get_if<std::int64_t>(&value)) {
                OGR_F_SetFieldInteger64(feature, index, *whole);
            } else if (const auto* real = std::get_if<double>(&value)) {
                OGR_F_SetFieldDouble(feature, index, *real);
            } else {
                OGR_F_SetFieldNull(feature, index);
            }
            ++index;
        }
        OGR_F_SetGeometryDirectly(feature, geometry);
        whole_ = OGR_L_CreateFeature(layer_, feature) == OGRERR_NONE;
        OGR_F_Destroy(feature);
        ++features_;
    }

    bool finish() { return whole_ && OGR_L_CommitTransaction(layer_) == OGRERR_NONE; }
    WrittenTable written() const { return {name_, features_}; }

  private:
    std::string name_;
    OGRLayerH layer_ = nullptr;
    bool whole_ = false;
    std::size_t features_ = 0;
};

}  // namespace

std::vector<WrittenTable> writeMapGeoPackage(const std::filesystem::path& target,
                                             const GeologicalMap& map, const MapDrawing& drawing,
                                             const geo::MapPlacement& placement) {
    GDALAllRegister();
    // Clears errors left by earlier GDAL work, since the last error is asked for at the end and an
    // old one would count as a failure of this export.
    CPLErrorReset();
    GDALDriverH driver = GDALGetDriverByName("GPKG");
    if (!driver) {
        geo::failWithGdalReason(target, "GDAL has no GeoPackage driver");
    }
    const geo::GdalMemoryFile package("geomap", ".gpkg");
    // No width, height or bands: the dataset holds only vector tables.
    GDALDatasetH dataset =
        GDALCreate(driver, package.name().c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    if (!dataset) {
        geo::failWithGdalReason(target, "cannot make the GeoPackage");
    }
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, geo::epsgCode(placement.datum));
    // EPSG defines geographic systems with latitude first, while the geometries here carry
    // longitude first. Without this the axes would be taken the wrong way round. It is set before
    // the first table receives the system.
    OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
    const Geometries geometries(placement.extent);
    std::vector<WrittenTable> written;
    bool whole = true;

    Table units(dataset, srs, "units", wkbMultiPolygon,
                {{"name", OFTString}, {"age_order", OFTInteger64}, {"colour", OFTString}});
    for (const UnitArea& area : unitAreas(drawing.cells, map.units().size())) {
        // An area without a unit is kept as a row, with its name, order and colour null. For the
        // others age_order counts from 1, so the unit at index 0 gets 1.
        if (area.unit) {
            const Unit& unit = map.units()[*area.unit];
            units.add(
                geometries.multiPolygon(area.polygons),
                {unit.name, static_cast<std::int64_t>(*area.unit + 1), colourText(unit.colour)});
        } else {
            units.add(geometries.multiPolygon(area.polygons), {{}, {}, {}});
        }
    }
    // finish() stands on the left so that it runs even when an earlier table has failed. Each
    // table is finished before the next is created, so their transactions do not overlap.
    whole = units.finish() && whole;
    written.push_back(units.written());

    Table contacts(dataset, srs, "contacts", wkbLineString,
                   {{"base_of", OFTString}, {"kind", OFTString}});
    for (const MapLine& contact : drawing.contacts) {
        // One row for each connected line, so a contact cut into three pieces gives three rows
        // with the same base_of.
        for (const geo::Polyline& line : contact.lines) {
            contacts.add(
                geometries.line(line),
                {map.units()[contact.index].name,
                 std::string(contact.kind == LineKind::unconformity ? "unconformity" : "contact")});
        }
    }
    whole = contacts.finish() && whole;
    written.push_back(contacts.written());

    Table faults(dataset, srs, "faults", wkbLineString,
                 {{"name", OFTString},
                  {"throw_m", OFTReal},
                  {"slip_m", OFTReal},
                  {"downthrown", OFTString},
                  {"after", OFTString}});
    for (const MapLine& line : drawing.faults) {
        const Fault& fault = map.faults()[line.index];
        // The length of the whole slip vector, while throw_m is only its downward part. East 3,
        // north 4, up -12 gives slip_m 13 and throw_m 12.
        const double slip =
            std::sqrt(fault.slip.east * fault.slip.east + fault.slip.north * fault.slip.north +
                      fault.slip.up * fault.slip.up);
        for (const geo::Polyline& trace : line.lines) {
            faults.add(geometries.line(trace), {fault.name, -fault.slip.up, slip, fault.down,
                                                map.units()[fault.after].name});
        }
    }
    whole = faults.finish() && whole;
    written.push_back(faults.written());

    Table attitudes(dataset, srs, "attitudes", wkbPoint,
                    {{"name", OFTString},
                     {"kind", OFTString},
                     {"strike", OFTReal},
                     {"dip", OFTReal},
                     {"dip_direction", OFTReal},
                     {"strike_text", OFTString},
                     {"dip_text", OFTString}});
    for (const AttitudeMark& mark : map.attitudes()) {
        attitudes.add(geometries.point(mark.x, mark.y),
                      {mark.name, std::string(mark.fault ? "fault" : "contact"), mark.strike,
                       mark.dip, mark.dipDirection, mark.texts.strike, mark.texts.dip});
    }
    whole = attitudes.finish() && whole;
    written.push_back(attitudes.written());

    OSRDestroySpatialReference(srs);
    // Closing writes out what is still pending and can itself fail, so the errors are looked at
    // after it and the memory file is copied only then. The tables' layer handles are dead from
    // here on; only their names and counts, taken earlier, are still used.
    GDALClose(dataset);
    if (!whole || CPLGetLastErrorType() >= CE_Failure) {
        geo::failWithGdalReason(target, "cannot write the GeoPackage");
    }
    package.writeTo(target, "GeoPackage");
    return written;
}

// `depths` must hold kCells * kCells = 40000 values, row by row with the northernmost row first
// and each row from west to east, as the transform and the raster write below assume.
void writeDepthGeoTiff(const std::filesystem::path& target, const std::vector<double>& depths,
                       const std::string& description, const geo::MapPlacement& placement) {
    GDALAllRegister();
    CPLErrorReset();
    GDALDriverH driver = GDALGetDriverByName("GTiff");
    if (!driver) {
        geo::failWithGdalReason(target, "GDAL has no GeoTIFF driver");
    }
    const geo::GdalMemoryFile memory("depth", ".tif");
    GDALDatasetH dataset =
        GDALCreate(driver, memory.name().c_str(), kCells, kCells, 1, GDT_Float32, nullptr);
    if (!dataset) {
        geo::failWithGdalReason(target, "cannot make the GeoTIFF");
    }
    const geo::GeoExtent& extent = placement.extent;
    // Left edge, cell width, no rotation, top edge, no rotation, cell height. The height is
    // negative because rows run southward: from 36 to 35 degrees it is -1 / 200 = -0.005.
    std::array<double, 6> transform{extent.west, (extent.east - extent.west) / kCells,
                                    0,           extent.north,
                                    0,           (extent.south - extent.north) / kCells};
    GDALSetGeoTransform(dataset, transform.data());
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, geo::epsgCode(placement.datum));
    GDALSetSpatialRef(dataset, srs);
    // The dataset keeps its own copy of the system, so this one can go at once.
    OSRDestroySpatialReference(srs);
    std::vector<float> cells(depths.begin(), depths.end());
    GDALRasterBandH band = GDALGetRasterBand(dataset, 1);
    // A NaN among the depths marks a cell without a value, and readers of the file will treat it
    // so.
    GDALSetRasterNoDataValue(band, NAN);
    GDALSetRasterUnitType(band, "m");
    GDALSetDescription(band, description.c_str());
    const CPLErr written = GDALRasterIO(band, GF_Write, 0, 0, kCells, kCells, cells.data(), kCells,
                                        kCells, GDT_Float32, 0, 0);
    // The raster may reach the memory file only on closing, so both the result of the write and
    // the last error are judged afterwards.
    GDALClose(dataset);
    if (written != CE_None || CPLGetLastErrorType() >= CE_Failure) {
        geo::failWithGdalReason(target, "cannot write the GeoTIFF");
    }
    memory.writeTo(target, "GeoTIFF");
}

}  // namespace geomap
