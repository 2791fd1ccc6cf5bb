#include "SyntheticDem.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace convert {

namespace {

constexpr int kColumns = 1125;
constexpr int kRows = 750;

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

std::string tuple(int column, int row) {
    const double x = (column + 0.5) / kColumns;
    const double y = (row + 0.5) / kRows;
    if (column < 40 && row > 600) {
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

}  // namespace

std::string syntheticDem10b(const Mesh& sheet) {
    const std::string code = sheet.code();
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
        "<type>10mメッシュ（標高）</type>\r\n"
        "<mesh>" +
        code +
        "</mesh>\r\n"
        "<coverage gml:id=\"DEM001-3\">\r\n"
        "<gml:boundedBy>\r\n"
        "<gml:Envelope srsName=\"fguuid:jgd2011.bl\">\r\n"
        "<gml:lowerCorner>" +
        degrees(sheet.southSeconds()) + " " + degrees(sheet.westSeconds()) +
        "</gml:lowerCorner>\r\n"
        "<gml:upperCorner>" +
        degrees(sheet.northSeconds()) + " " + degrees(sheet.eastSeconds()) +
        "</gml:upperCorner>\r\n"
        "</gml:Envelope>\r\n"
        "</gml:boundedBy>\r\n"
        "<gml:gridDomain>\r\n"
        "<gml:Grid dimension=\"2\" gml:id=\"DEM001-4\">\r\n"
        "<gml:limits>\r\n"
        "<gml:GridEnvelope>\r\n"
        "<gml:low>0 0</gml:low>\r\n"
        "<gml:high>1124 749</gml:high>\r\n"
        "</gml:GridEnvelope>\r\n"
        "</gml:limits>\r\n"
        "<gml:axisLabels>x y</gml:axisLabels>\r\n"
        "</gml:Grid>\r\n"
        "</gml:gridDomain>\r\n"
        "<gml:rangeSet>\r\n"
        "<gml:DataBlock>\r\n"
        "<gml:rangeParameters><gml:QuantityList uom=\"DEM構成点\"/></gml:rangeParameters>\r\n"
        "<gml:tupleList>\r\n";
    xml.reserve(xml.size() + static_cast<std::size_t>(kColumns) * kRows * 20 + 1024);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            xml += tuple(column, row);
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

}  // namespace convert
