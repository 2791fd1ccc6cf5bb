/*
 * Parses a cut SVG into plain structs that tests can compare. The reader walks the root's direct
 * children, keeps the groups marked as layers, and files their paths, circles and texts under the
 * layer's label, handing each path's data to a small parser of its own. Everything is copied out
 * of the libxml2 tree before that is freed, so the result stands alone. Malformed XML and unknown
 * path commands are reported as test failures, and what was read so far is returned.
 */
#pragma once

// The cut files read back as a vector editor or a cutter's software reads them: the SVG through
// libxml2's parser, its groups by the layer names a vector editor shows.

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

struct SvgPoint {
    double x;
    double y;
};
// A subpath of a path: its points, and whether it closes.
struct SvgLine {
    std::vector<SvgPoint> points;
    bool closed = false;
};
struct SvgCircle {
    double cx, cy, r;
};
struct SvgText {
    double x, y, size;
    std::string text;
};
// A named layer (a group marked as one): what it draws.
struct SvgLayer {
    std::string stroke;
    std::vector<std::vector<SvgLine>> paths;  // each path element's subpaths
    std::vector<SvgCircle> circles;
    std::vector<SvgText> texts;

    // Flattens the path elements into one list of subpaths, in document order, for tests that
    // don't care which element drew a line.
    std::vector<SvgLine> lines() const {
        std::vector<SvgLine> all;
        for (const auto& path : paths) {
            all.insert(all.end(), path.begin(), path.end());
        }
        return all;
    }
};
struct CutSvg {
    double widthMm = 0;
    double heightMm = 0;
    std::map<std::string, SvgLayer> layers;  // by inkscape:label
};

// Path data of M, H, V, L and Z, absolute, as the cut files write it.
inline std::vector<SvgLine> parsePathData(const std::string& d) {
    std::vector<SvgLine> lines;
    std::istringstream in(d);
    char command;
    // The current point lives across commands because H and V give one coordinate and keep the
    // other: "M 1 2 H 5 V 7 Z" yields (1,2), (5,2), (5,7), closed.
    double x = 0, y = 0;
    while (in >> command) {
        switch (command) {
            case 'M':
                in >> x >> y;
                // Each M opens a new subpath; the commands after it append to the last one.
                lines.push_back({{{x, y}}, false});
                break;
            case 'H':
                in >> x;
                lines.back().points.push_back({x, y});
                break;
            case 'V':
                in >> y;
                lines.back().points.push_back({x, y});
                break;
            case 'L':
                in >> x >> y;
                lines.back().points.push_back({x, y});
                break;
            case 'Z':
                // Closing only sets the flag; the first point is not repeated at the end of the
                // list.
                lines.back().closed = true;
                break;
            default:
                // Reached also by a second coordinate pair without its own letter, as the digit is
                // then read as a command.
                ADD_FAILURE() << "path command " << command;
                return lines;
        }
    }
    return lines;
}

inline std::string attributeOf(xmlNodePtr node, const char* name, const char* ns = nullptr) {
    // With a namespace the attribute is matched by its URI, so the prefix used in the file doesn't
    // matter. A missing attribute and an empty one both come back as "".
    xmlChar* value =
        ns ? xmlGetNsProp(node, BAD_CAST name, BAD_CAST ns) : xmlGetProp(node, BAD_CAST name);
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

inline double millimetres(const std::string& text) {
    // strtod stops at the unit without converting it, and an empty text gives 0.
    return std::strtod(text.c_str(), nullptr);  // "227.4mm" or "227.4"
}

inline CutSvg readCutSvg(const std::string& bytes) {
    CutSvg svg;
    // NONET keeps the parser from fetching anything over the network.
    xmlDocPtr doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "cut.svg", nullptr,
                                  XML_PARSE_NONET);
    if (!doc) {
        ADD_FAILURE() << "not well-formed XML";
        return svg;
    }
    constexpr const char* kInkscape = "http://www.inkscape.org/namespaces/inkscape";
    xmlNodePtr root = xmlDocGetRootElement(doc);
    svg.widthMm = millimetres(attributeOf(root, "width"));
    svg.heightMm = millimetres(attributeOf(root, "height"));
    for (xmlNodePtr group = root->children; group; group = group->next) {
        if (group->type != XML_ELEMENT_NODE ||
            attributeOf(group, "groupmode", kInkscape) != "layer") {
            continue;
        }
        // Groups sharing a label fall into one entry: their shapes add up, and the last group's
        // stroke stays.
        SvgLayer& layer = svg.layers[attributeOf(group, "label", kInkscape)];
        layer.stroke = attributeOf(group, "stroke");
        // A text without a font-size of its own takes the one on its group.
        const std::string groupSize = attributeOf(group, "font-size");
        for (xmlNodePtr node = group->children; node; node = node->next) {
            if (node->type != XML_ELEMENT_NODE) {
                continue;
            }
            const std::string name = reinterpret_cast<const char*>(node->name);
            if (name == "path") {
                layer.paths.push_back(parsePathData(attributeOf(node, "d")));
            } else if (name == "circle") {
                layer.circles.push_back({millimetres(attributeOf(node, "cx")),
                                         millimetres(attributeOf(node, "cy")),
                                         millimetres(attributeOf(node, "r"))});
            } else if (name == "text") {
                const std::string size = attributeOf(node, "font-size");
                // Joins the text of all descendants, so words inside nested elements count too;
                // the returned string is the caller's to free.
                xmlChar* content = xmlNodeGetContent(node);
                layer.texts.push_back({millimetres(attributeOf(node, "x")),
                                       millimetres(attributeOf(node, "y")),
                                       millimetres(size.empty() ? groupSize : size),
                                       reinterpret_cast<const char*>(content)});
                xmlFree(content);
            }
        }
    }
    xmlFreeDoc(doc);
    return svg;
}

}  // namespace fixture
