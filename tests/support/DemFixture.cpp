#include "DemFixture.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "Cp932.h"
#include "SheetFixture.h"

namespace fixture {

std::string DemBuilder::text() const {
    std::string startElement =
        startPoint.empty() ? "" : "<gml:startPoint>" + startPoint + "</gml:startPoint>\n";
    std::string list;
    for (const std::string& tuple : tuples) {
        list += tuple + "\n";
    }
    return "<?xml version=\"1.0\" encoding=\"" + encoding +
           "\"?>\n"
           "<Dataset xmlns:gml=\"http://www.opengis.net/gml/3.2\" gml:id=\"Dataset1\">\n"
           "<gml:description>" +
           description +
           "</gml:description>\n"
           "<DEM gml:id=\"DEM001\">\n"
           "<devDate gml:id=\"DEM001-2\"><gml:timePosition>" +
           date +
           "</gml:timePosition></devDate>\n"
           "<type>10mメッシュ（標高）</type>\n"
           "<mesh>" +
           mesh +
           "</mesh>\n"
           "<coverage gml:id=\"DEM001-3\">\n"
           "<gml:boundedBy><gml:Envelope srsName=\"" +
           srsName +
           "\"><gml:lowerCorner>35.666666667 139.625</gml:lowerCorner>"
           "<gml:upperCorner>35.75 139.75</gml:upperCorner></gml:Envelope></gml:boundedBy>\n"
           "<gml:gridDomain><gml:Grid dimension=\"2\" gml:id=\"DEM001-4\"><gml:limits>"
           "<gml:GridEnvelope><gml:low>" +
           std::to_string(lowX) + " " + std::to_string(lowY) + "</gml:low><gml:high>" +
           std::to_string(lowX + columns - 1) + " " + std::to_string(lowY + rows - 1) +
           "</gml:high></gml:GridEnvelope></gml:limits>"
           "<gml:axisLabels>x y</gml:axisLabels></gml:Grid></gml:gridDomain>\n"
           "<gml:rangeSet><gml:DataBlock>"
           "<gml:rangeParameters><gml:QuantityList uom=\"DEM構成点\"/></gml:rangeParameters>\n"
           "<gml:tupleList>\n" +
           list +
           "</gml:tupleList>\n"
           "</gml:DataBlock></gml:rangeSet>\n"
           "<gml:coverageFunction><gml:GridFunction>\n"
           "<gml:sequenceRule order=\"" +
           order + "\">Linear</gml:sequenceRule>\n" + startElement +
           "</gml:GridFunction></gml:coverageFunction>\n"
           "</coverage>\n"
           "</DEM>\n"
           "</Dataset>\n";
}

std::string DemBuilder::bytes() const {
    if (encoding != "Shift_JIS") {
        return text();
    }
    auto encoded = sheet::encodeCp932(sheet::fromUtf8(text()));
    if (!encoded) {
        throw std::runtime_error("DEM fixture text without a CP932 form");
    }
    return *encoded;
}

std::vector<std::string> surfaceTuples(const std::vector<double>& metres) {
    std::vector<std::string> tuples;
    for (double value : metres) {
        char text[48];
        std::snprintf(text, sizeof text, "地表面,%.2f", value);
        tuples.push_back(text);
    }
    return tuples;
}

std::vector<std::string> surfaceTuples(int columns, int rows,
                                       const std::function<double(int column, int row)>& metres) {
    std::vector<double> values;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            values.push_back(metres(column, row));
        }
    }
    return surfaceTuples(values);
}

std::string zipBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::filesystem::path path = freshFolder("zip") / "archive.zip";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        throw std::runtime_error("libzip cannot create a fixture zip");
    }
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("libzip cannot add " + name + " to a fixture zip");
        }
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("libzip cannot write a fixture zip");
    }
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fixture
