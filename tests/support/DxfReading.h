#pragma once

// The DXF cut files read back as a cutter's software reads them: through GDAL's DXF reader, which
// takes the layers' colours from the layer table and the text's code page from the header.

#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CutFileReading.h"

namespace fixture {

// An entity as the reader sees it: its points (a circle as a ring of them), its colour from its
// style and, for a text, its words.
struct DxfEntity {
    std::vector<SvgPoint> points;
    std::string colour;  // "#ff0000"
    std::string text;
};

// The entities of a DXF by their layer names.
inline std::map<std::string, std::vector<DxfEntity>> readDxf(const std::filesystem::path& file) {
    std::map<std::string, std::vector<DxfEntity>> layers;
    GDALAllRegister();
    GDALDatasetH dataset = GDALOpenEx(file.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    if (!dataset) {
        ADD_FAILURE() << "GDAL cannot read " << file;
        return layers;
    }
    OGRLayerH entities = GDALDatasetGetLayer(dataset, 0);
    OGR_L_ResetReading(entities);
    while (OGRFeatureH feature = OGR_L_GetNextFeature(entities)) {
        DxfEntity entity;
        const std::string style =
            OGR_F_GetStyleString(feature) ? OGR_F_GetStyleString(feature) : "";
        const std::size_t colour = style.find("c:#");
        if (colour != std::string::npos) {
            entity.colour = style.substr(colour + 2, 7);
        }
        entity.text = OGR_F_GetFieldAsString(feature, OGR_F_GetFieldIndex(feature, "Text"));
        if (OGRGeometryH geometry = OGR_F_GetGeometryRef(feature)) {
            for (int n = 0; n < OGR_G_GetPointCount(geometry); ++n) {
                entity.points.push_back({OGR_G_GetX(geometry, n), OGR_G_GetY(geometry, n)});
            }
        }
        layers[OGR_F_GetFieldAsString(feature, OGR_F_GetFieldIndex(feature, "Layer"))].push_back(
            std::move(entity));
        OGR_F_Destroy(feature);
    }
    GDALClose(dataset);
    return layers;
}

}  // namespace fixture
