/*
 * Makes GeoPackages through GDAL, either by translating a GeoJSON text into one table or by
 * building a table for each layer of a trace. Both ways build the package in a GDAL memory file,
 * close the dataset so that its contents are complete, and copy it to the target only after the
 * checks have passed. Failures end in failWithGdalReason, and the code after each such call relies
 * on it not returning.
 */
#include "geo/VectorFile.h"

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <gdal_utils.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <string>

#include "geo/GdalMemoryFile.h"

namespace geo {

namespace {

// The column types follow from the variant's alternatives: text, 64-bit whole number, and real for
// what remains.
OGRFieldType fieldTypeOf(const PropertyValue& value) {
    if (std::holds_alternative<std::string>(value)) {
        return OFTString;
    }
    return std::holds_alternative<std::int64_t>(value) ? OFTInteger64 : OFTReal;
}

// Must run before the layer's first feature is made, because a feature takes its fields from the
// layer's definition.
void addFields(OGRLayerH layer, const Properties& properties) {
    for (const Property& property : properties) {
        OGRFieldDefnH field = OGR_Fld_Create(property.name.c_str(), fieldTypeOf(property.value));
        OGR_L_CreateField(layer, field, TRUE);
        // The layer has made its own copy of the definition, so this one is released here.
        OGR_Fld_Destroy(field);
    }
}

void setFields(OGRFeatureH feature, const Properties& properties) {
    for (const Property& property : properties) {
        // Fields are found by name, so each property needs a column that addFields made under the
        // same name.
        const int index = OGR_F_GetFieldIndex(feature, property.name.c_str());
        if (const auto* text = std::get_if<std::string>(&property.value)) {
            OGR_F_SetFieldString(feature, index, text->c_str());
        } else if (const auto* whole = std::get_if<std::int64_t>(&property.value)) {
            OGR_F_SetFieldInteger64(feature, index, *whole);
        } else {
            OGR_F_SetFieldDouble(feature, index, std::get<double>(property.value));
        }
    }
}

// Geometries in degrees of the sheet's datum, longitude first.
class Geometries {
  public:
    // Keeps a reference, so the extent must outlive this object.
    explicit Geometries(const GeoExtent& extent) : extent_(extent) {}

    const GeoExtent& extent() const { return extent_; }

    // The caller owns the geometry returned. The type is a parameter so that polygon can build its
    // rings, which OGR wants as wkbLinearRing, with the same code.
    OGRGeometryH line(const Polyline& points, OGRwkbGeometryType type = wkbLineString) const {
        OGRGeometryH line = OGR_G_CreateGeometry(type);
        for (const SheetPoint& p : points) {
            OGR_G_AddPoint_2D(line, extent_.longitudeAt(p.x, kSheetCells),
                              extent_.latitudeAt(p.y, kSheetCells));
        }
        return line;
    }

    OGRGeometryH polygon(const Polygon& region) const {
        OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
        for (const Polyline& ring : region) {
            // The "Directly" call hands the ring over to the polygon, so it must not be destroyed
            // here; multiPolygon does the same with its polygons.
            OGR_G_AddGeometryDirectly(polygon, line(ring, wkbLinearRing));
        }
        return polygon;
    }

    OGRGeometryH multiPolygon(const std::vector<Polygon>& regions) const {
        OGRGeometryH polygons = OGR_G_CreateGeometry(wkbMultiPolygon);
        for (const Polygon& region : regions) {
            OGR_G_AddGeometryDirectly(polygons, polygon(region));
        }
        return polygons;
    }

  private:
    const GeoExtent& extent_;
};

// Takes over the geometry: the feature owns it once set, and destroying the feature frees both,
// whether or not the layer accepted it.
bool addFeature(OGRLayerH layer, OGRGeometryH geometry, const Properties& common,
                const Properties& own = {}) {
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    setFields(feature, common);
    setFields(feature, own);
    OGR_F_SetGeometryDirectly(feature, geometry);
    const bool added = OGR_L_CreateFeature(layer, feature) == OGRERR_NONE;
    OGR_F_Destroy(feature);
    return added;
}

bool writeLayer(GDALDatasetH dataset, OGRSpatialReferenceH srs, const TraceLayers& trace,
                TraceLayer kind, const Geometries& geometries) {
    // Indexed by the enumerator's value, so the entries must stay in the order of TraceLayer:
    // lines, areas, beds.
    static constexpr OGRwkbGeometryType kTypes[] = {wkbLineString, wkbPolygon, wkbMultiPolygon};
    OGRLayerH layer = GDALDatasetCreateLayer(dataset, std::string(layerName(kind)).c_str(), srs,
                                             kTypes[static_cast<int>(kind)], nullptr);
    if (!layer) {
        return false;
    }
    // The reference point in the sheet's own degrees, as every coordinate of the file.
    Properties common = trace.properties;
    if (trace.reference) {
        const GeoExtent& extent = geometries.extent();
        common.push_back({"reference_lon", extent.longitudeAt(trace.reference->x, kSheetCells)});
        common.push_back({"reference_lat", extent.latitudeAt(trace.reference->y, kSheetCells)});
    }
    addFields(layer, common);
    if (kind == TraceLayer::beds) {
        // The first bed's properties set the columns for all beds, so every bed must carry the
        // same names and types. front() needs at least one bed, which holds because layersOf lists
        // this layer only when there are some.
        addFields(layer, trace.beds.front().properties);
    }
    // One transaction spans the layer's features, which spares SQLite a commit for each of them.
    bool added = OGR_L_StartTransaction(layer) == OGRERR_NONE;
    switch (kind) {
        case TraceLayer::lines:
            for (const Polyline& line : trace.lines) {
                // Once a feature fails, `added` stays false and the rest are skipped before their
                // geometry is created, so none is left without an owner.
                added = added && addFeature(layer, geometries.line(line), common);
            }
            break;
        case TraceLayer::areas:
            for (const Polygon& region : trace.areas) {
                added = added && addFeature(layer, geometries.polygon(region), common);
            }
            break;
        case TraceLayer::beds:
            for (const BedFeature& bed : trace.beds) {
                added = added && addFeature(layer, geometries.multiPolygon(bed.polygons), common,
                                            bed.properties);
            }
            break;
    }
    // The commit is tried only when every feature went in, and its own failure counts as the
    // layer's.
    return added && OGR_L_CommitTransaction(layer) == OGRERR_NONE;
}

}  // namespace

void writeGeoPackage(const std::filesystem::path& target, std::string_view geojson) {
    GDALAllRegister();
    CPLErrorReset();
    const GdalMemoryFile source("trace", ".geojson");
    const GdalMemoryFile package("trace", ".gpkg");
    // FALSE leaves the bytes with the caller: GDAL reads them in place, so the text must live
    // until the input is closed. Closing this handle does not remove the memory file, which is
    // opened by name below.
    VSIFCloseL(VSIFileFromMemBuffer(source.name().c_str(),
                                    reinterpret_cast<GByte*>(const_cast<char*>(geojson.data())),
                                    geojson.size(), FALSE));
    GDALDatasetH input =
        GDALOpenEx(source.name().c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    if (!input) {
        failWithGdalReason(target, "cannot read the trace");
    }
    // The translation takes its options as ogr2ogr does, in a list ended by a null pointer:
    // GeoPackage as the format and "outcrop" as the table's name.
    char* options[] = {const_cast<char*>("-f"), const_cast<char*>("GPKG"),
                       const_cast<char*>("-nln"), const_cast<char*>("outcrop"), nullptr};
    GDALVectorTranslateOptions* translate = GDALVectorTranslateOptionsNew(options, nullptr);
    int failed = 0;
    GDALDatasetH output =
        GDALVectorTranslate(package.name().c_str(), nullptr, 1, &input, translate, &failed);
    // Options and input are released before the result is checked, so the failure path need not do
    // it.
    GDALVectorTranslateOptionsFree(translate);
    GDALClose(input);
    if (!output || failed) {
        failWithGdalReason(target, "cannot make the GeoPackage");
    }
    GDALClose(output);
    package.writeTo(target, "GeoPackage");
}

std::vector<WrittenLayer> writeTraceGeoPackage(const std::filesystem::path& target,
                                               const TraceLayers& trace,
                                               const MapPlacement& placement) {
    GDALAllRegister();
    // Clears errors left by earlier GDAL calls, since the check after closing looks at the last
    // error recorded.
    CPLErrorReset();
    GDALDriverH driver = GDALGetDriverByName("GPKG");
    if (!driver) {
        failWithGdalReason(target, "GDAL has no GeoPackage driver");
    }
    const GdalMemoryFile package("trace", ".gpkg");
    // No width, height or bands: the dataset holds vector tables only.
    GDALDatasetH dataset =
        GDALCreate(driver, package.name().c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    if (!dataset) {
        failWithGdalReason(target, "cannot make the GeoPackage");
    }
    OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(srs, epsgCode(placement.datum));
    // The geometries are longitude first, while EPSG defines geographic systems with latitude
    // first; without this the axes would be taken the other way round.
    OSRSetAxisMappingStrategy(srs, OAMS_TRADITIONAL_GIS_ORDER);
    const Geometries geometries(placement.extent);
    std::vector<WrittenLayer> written;
    bool whole = true;
    for (TraceLayer layer : layersOf(trace)) {
        // After a failure no further layer is written. The list goes on being filled, but it is
        // returned only when everything succeeded.
        whole = whole && writeLayer(dataset, srs, trace, layer, geometries);
        written.push_back({layer, target, featureCount(trace, layer)});
    }
    OSRDestroySpatialReference(srs);
    // Closing writes out what is still pending and may fail in doing so, which is why the last
    // error is looked at only afterwards.
    GDALClose(dataset);
    if (!whole || CPLGetLastErrorType() >= CE_Failure) {
        failWithGdalReason(target, "cannot write the GeoPackage");
    }
    package.writeTo(target, "GeoPackage");
    return written;
}

}  // namespace geo
