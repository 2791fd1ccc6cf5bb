/*
 * Reads a section figure's SVG with libxml2 and keeps its drawn parts as plain values that tests
 * can compare. The reader parses the whole file, queries it by XPath for one kind of element after
 * another and fills the struct; the parsed document is freed before it returns, so the struct
 * holds only copies. The struct's methods then work on the collected texts alone, telling
 * statements, distance labels and height labels apart by class, anchor and position.
 */
#pragma once

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SheetFixture.h"

namespace fixture {

// A section figure as an XML reader sees it: its texts where they stand, its lines' points and
// the beds' colours, and what the axes' labels say of its scales.
struct SectionFigure {
    struct Text {
        std::string content;
        double x, y;
        std::string anchor;
        std::string kind;  // its class
    };
    using Points = std::vector<std::pair<double, double>>;

    // Stays false when the file does not parse, and then the other members are empty or zero.
    bool wellFormed = false;
    std::vector<Text> texts;
    // A multimap, since the same words can stand in several places, such as a "0" on both axes.
    std::multimap<std::string, std::pair<double, double>> byContent;  // content -> x, y
    Points terrain, plane;
    std::optional<double> seaLevel;  // the 0 m line's y, where the plot reaches below it
    std::vector<std::string> bedFills;
    double plotWidth = 0;

    std::vector<std::string> statements() const {
        std::vector<std::string> said;
        for (const Text& text : texts) {
            if (text.kind == "statement") {
                said.push_back(text.content);
            }
        }
        return said;
    }

    // The labels of the distance axis, (km, x), left to right: they stand on one line, lowest
    // of the "0"s.
    std::vector<std::pair<double, double>> distanceLabels() const {
        // SVG's y grows downwards, so the lowest "0" has the largest y: with zeros at y 200 and
        // 420, row becomes 420.
        double row = -1;
        for (const Text& text : texts) {
            if (text.content == "0") {
                row = std::max(row, text.y);
            }
        }
        std::vector<std::pair<double, double>> labels;
        for (const Text& text : texts) {
            // The exact comparison of doubles works because labels on one line carry the same
            // written y. Each match must begin with a number, or std::stod throws.
            if (text.y == row && text.anchor == "middle") {
                labels.emplace_back(std::stod(text.content), text.x);
            }
        }
        return labels;
    }

    // The labels of the height axis, (m, y), right-aligned left of the plot.
    std::vector<std::pair<double, double>> heightLabels() const {
        std::vector<std::pair<double, double>> labels;
        for (const Text& text : texts) {
            if (text.anchor == "end" && text.x < 80) {
                labels.emplace_back(std::stod(text.content), text.y);
            }
        }
        return labels;
    }

    // Pixels a kilometre along, from the first and last distance labels.
    double pixelsPerKilometre() const {
        const auto labels = distanceLabels();
        // Needs at least two labels with different distances. Labels 0 at x 80 and 10 at x 580
        // give (580 - 80) / (10 - 0) = 50; the left margin cancels out.
        return (labels.back().second - labels.front().second) /
               (labels.back().first - labels.front().first);
    }
};

inline SectionFigure readSectionFigure(const std::filesystem::path& file) {
    SectionFigure figure;
    const std::string bytes = bytesOf(file);
    // A file that cannot be opened arrives here as no bytes and gives no document, just as
    // malformed XML does. XML_PARSE_NONET keeps the parser from fetching anything over the
    // network.
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "figure.svg",
                                  nullptr, XML_PARSE_NONET);
    if (!doc) {
        return figure;
    }
    figure.wellFormed = true;
    xmlXPathContextPtr context = xmlXPathNewContext(doc);
    // XPath 1.0 ignores a document's default namespace, so a plain "//text" would find nothing in
    // an SVG; the queries below need this prefix.
    xmlXPathRegisterNs(context, BAD_CAST "s", BAD_CAST "http://www.w3.org/2000/svg");
    auto each = [&](const char* path, const std::function<void(xmlNodePtr)>& visit) {
        xmlXPathObjectPtr found = xmlXPathEvalExpression(BAD_CAST path, context);
        // libxml2 may give a null node set when nothing matches, in which case the visitor is not
        // called.
        for (int k = 0; found->nodesetval && k < found->nodesetval->nodeNr; ++k) {
            visit(found->nodesetval->nodeTab[k]);
        }
        xmlXPathFreeObject(found);
    };
    auto attribute = [](xmlNodePtr node, const char* name) {
        // The value is a copy that must be freed here. A missing attribute becomes an empty
        // string, on which std::stod throws, so coordinates have to be present.
        xmlChar* value = xmlGetProp(node, BAD_CAST name);
        std::string text = value ? reinterpret_cast<const char*>(value) : "";
        xmlFree(value);
        return text;
    };
    auto points = [&](xmlNodePtr node) {
        SectionFigure::Points read;
        std::istringstream list(attribute(node, "points"));
        std::string point;
        while (list >> point) {
            // Expects pairs without inner spaces: "80,120.5 81,119" gives (80, 120.5) and (81,
            // 119).
            const std::size_t comma = point.find(',');
            read.emplace_back(std::stod(point.substr(0, comma)),
                              std::stod(point.substr(comma + 1)));
        }
        return read;
    };
    each("//s:text", [&](xmlNodePtr node) {
        xmlChar* content = xmlNodeGetContent(node);
        SectionFigure::Text text{reinterpret_cast<const char*>(content),
                                 std::stod(attribute(node, "x")), std::stod(attribute(node, "y")),
                                 attribute(node, "text-anchor"), attribute(node, "class")};
        xmlFree(content);
        // Must come before the move below, which empties text.
        figure.byContent.emplace(text.content, std::pair{text.x, text.y});
        figure.texts.push_back(std::move(text));
    });
    // The class has to match as a whole, and if several lines match, the last one wins.
    each("//s:polyline[@class='terrain']", [&](xmlNodePtr node) { figure.terrain = points(node); });
    each("//s:polyline[@class='plane']", [&](xmlNodePtr node) { figure.plane = points(node); });
    each("//s:line[@class='sea-level']",
         [&](xmlNodePtr node) { figure.seaLevel = std::stod(attribute(node, "y1")); });
    each("//s:polygon[@class='bed']",
         [&](xmlNodePtr node) { figure.bedFills.push_back(attribute(node, "fill")); });
    each("//s:clipPath[@id='plot']/s:rect",
         [&](xmlNodePtr node) { figure.plotWidth = std::stod(attribute(node, "width")); });
    xmlXPathFreeContext(context);
    xmlFreeDoc(doc);
    return figure;
}

}  // namespace fixture
