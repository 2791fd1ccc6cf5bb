#include "convert/SyntheticDem.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace convert {

namespace {

// A grid over a mesh: its size, and where its cells lie within the sheet, 0 to 1 from the
// sheet's west and north edges.
struct SyntheticGrid {
    int columns;
    int rows;
    double west;  // of the mesh within its sheet
    double north;
    double size;  // of the mesh, as a part of the sheet's width and height

    double x(int column) const { return west + size * (column + 0.5) / columns; }
    double y(int row) const { return north + size * (row + 0.5) / rows; }
};

// Degrees with the nine decimals the agency writes, rounded as its files are.
std::string degrees(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9f", seconds / 3600.0);
    return text;
}

// Relief in metres at a cell, west to east x and north to south y, both from 0 to 1: a winding
// ridge with spurs across the north, the land falling towards the sea in the south-east.
double relief(double x, double y) {
    constexpr double pi = std::numbers::pi;
    double ridge = 900 * std::exp(-std::pow((y - 0.3 - 0.1 * std::sin(3 * pi * x)) / 0.18, 2));
    double spurs = 120 * std::sin(17 * pi * x) * std::sin(11 * pi * y);
    double slope = 500 * (1 - x) + 300 * (1 - y) - 330;
    return ridge + spurs + slope;
}

std::string tuple(double x, double y) {
    // A strip the survey left out: 40 DEM10 columns in the west, south of row 600.
    if (x < 40.0 / 1125 && y > 601.0 / 750) {
        return "データなし,-9999.";
    }
    const double metres = relief(x, y);
    if (metres < 0) {
        return "海水面,-9999.";
    }
    char text[48];
    if (std::hypot(x - 0.7, y - 0.35) < 0.04) {
        std::snprintf(text, sizeof text, "内水面,%.2f", relief(0.7, 0.35));
        return text;
    }
    std::snprintf(text, sizeof text, "地表面,%.2f", metres);
    return text;
}

std::string syntheticDem(const Mesh& mesh, const SyntheticGrid& grid, const char* type) {
    const std::string code = mesh.code();
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<Dataset xmlns:gml=\"http://www.opengis.net/gml/3.2\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xlink=\"http://www.w3.org/1999/xlink\" gml:id=\"Dataset1\">\r\n"
        "<gml:description>基盤地図情報メタデータ ID=fmdid:15-3101</gml:description>\r\n"
        "<gml:name>基盤地図情報ダウンロードデータ（GML版）</gml:name>\r\n"
        "<DEM gml:id=\"DEM001\">\r\n"
        "<fid>fgoid:10-00100-15-60101-" +
        code +
        "</fid>\r\n"
        "<lfSpanFr "
        "gml:id=\"DEM001-1\"><gml:timePosition>2016-10-01</gml:timePosition></lfSpanFr>\r\n"
        "<devDate gml:id=\"DEM001-2\"><gml:timePosition>2016-10-01</gml:timePosition></devDate>\r\n"
        "<orgGILvl>25000</orgGILvl>\r\n"
        "<orgMDId>H23G0000</orgMDId>\r\n"
        "<type>" +
        std::string(type) +
        "</type>\r\n"
        "<mesh>" +
        code +
        "</mesh>\r\n"
        "<coverage gml:id=\"DEM001-3\">\r\n"
        "<gml:boundedBy>\r\n"
        "<gml:Envelope srsName=\"fguuid:jgd2011.bl\">\r\n"
        "<gml:lowerCorner>" +
        degrees(mesh.southSeconds()) + " " + degrees(mesh.westSeconds()) +
        "</gml:lowerCorner>\r\n"
        "<gml:upperCorner>" +
        degrees(mesh.northSeconds()) + " " + degrees(mesh.eastSeconds()) +
        "</gml:upperCorner>\r\n"
        "</gml:Envelope>\r\n"
        "</gml:boundedBy>\r\n"
        "<gml:gridDomain>\r\n"
        "<gml:Grid dimension=\"2\" gml:id=\"DEM001-4\">\r\n"
        "<gml:limits>\r\n"
        "<gml:GridEnvelope>\r\n"
        "<gml:low>0 0</gml:low>\r\n"
        "<gml:high>" +
        std::to_string(grid.columns - 1) + " " + std::to_string(grid.rows - 1) +
        "</gml:high>\r\n"
        "</gml:GridEnvelope>\r\n"
        "</gml:limits>\r\n"
        "<gml:axisLabels>x y</gml:axisLabels>\r\n"
        "</gml:Grid>\r\n"
        "</gml:gridDomain>\r\n"
        "<gml:rangeSet>\r\n"
        "<gml:DataBlock>\r\n"
        "<gml:rangeParameters><gml:QuantityList uom=\"DEM構成点\"/></gml:rangeParameters>\r\n"
        "<gml:tupleList>\r\n";
    xml.reserve(xml.size() + static_cast<std::size_t>(grid.columns) * grid.rows * 20 + 1024);
    for (int row = 0; row < grid.rows; ++row) {
        for (int column = 0; column < grid.columns; ++column) {
            xml += tuple(grid.x(column), grid.y(row));
            xml += "\r\n";
        }
    }
    xml +=
        "</gml:tupleList>\r\n"
        "</gml:DataBlock>\r\n"
        "</gml:rangeSet>\r\n"
        "<gml:coverageFunction>\r\n"
        "<gml:GridFunction>\r\n"
        "<gml:sequenceRule order=\"+x-y\">Linear</gml:sequenceRule>\r\n"
        "<gml:startPoint>0 0</gml:startPoint>\r\n"
        "</gml:GridFunction>\r\n"
        "</gml:coverageFunction>\r\n"
        "</coverage>\r\n"
        "</DEM>\r\n"
        "</Dataset>\r\n";
    return xml;
}

}  // namespace

std::string syntheticDem10b(const Mesh& sheet) {
    return syntheticDem(sheet, {1125, 750, 0, 0, 1}, "10mメッシュ（標高）");
}

std::string syntheticDem5a(const Mesh& part) {
    const Mesh sheet = part.sheet();
    const double west = (part.column - sheet.column * 10) / 10.0;
    const double north = (9 - (part.row - sheet.row * 10)) / 10.0;
    return syntheticDem(part, {225, 150, west, north, 0.1}, "5mメッシュ（標高）");
}

}  // namespace convert
