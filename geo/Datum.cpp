/*
 * Turns a datum's name or "EPSG:" code into a Datum, and a Datum into its display name, its code
 * and its WKT. One constant table serves the parsing, the names and the codes, while the WKT texts
 * stand apart and are picked by a switch. A new datum therefore needs both a row in the table and
 * a case in the switch.
 */
#include "geo/Datum.h"

#include <algorithm>
#include <array>

namespace geo {

namespace {

// lowerName and epsgText must be in lower case, because datumNamed lowers its input before
// comparing.
struct Known {
    Datum datum;
    std::string_view name;
    std::string_view lowerName;
    int epsg;
    std::string_view epsgText;
};

// Rows are tried in order, so "EPSG:6668", a code two rows share, reads as JGD2011.
constexpr std::array<Known, 4> kKnown{{
    {Datum::tokyo, "Tokyo", "tokyo", 4301, "epsg:4301"},
    {Datum::jgd2000, "JGD2000", "jgd2000", 4612, "epsg:4612"},
    {Datum::jgd2011, "JGD2011", "jgd2011", 6668, "epsg:6668"},
    {Datum::jgd2024, "JGD2024", "jgd2024", 6668, ""},
}};

// Each Datum must have a row: the search result is dereferenced without a test for the end of the
// table.
const Known& known(Datum datum) {
    return *std::find_if(kKnown.begin(), kKnown.end(),
                         [&](const Known& k) { return k.datum == datum; });
}

constexpr std::string_view kTokyoWkt =
    R"(GEOGCS["Tokyo",DATUM["Tokyo",SPHEROID["Bessel 1841",6377397.155,299.1528128,)"
    R"(AUTHORITY["EPSG","7004"]],AUTHORITY["EPSG","6301"]],PRIMEM["Greenwich",0,)"
    R"(AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],)"
    R"(AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","4301"]])";
constexpr std::string_view kJgd2000Wkt =
    R"(GEOGCS["JGD2000",DATUM["Japanese_Geodetic_Datum_2000",SPHEROID["GRS 1980",6378137,)"
    R"(298.257222101,AUTHORITY["EPSG","7019"]],AUTHORITY["EPSG","6612"]],PRIMEM["Greenwich",0,)"
    R"(AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],)"
    R"(AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","4612"]])";
constexpr std::string_view kJgd2011Wkt =
    R"(GEOGCS["JGD2011",DATUM["Japanese_Geodetic_Datum_2011",SPHEROID["GRS 1980",6378137,)"
    R"(298.257222101,AUTHORITY["EPSG","7019"]],AUTHORITY["EPSG","1128"]],PRIMEM["Greenwich",0,)"
    R"(AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],)"
    R"(AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","6668"]])";

}  // namespace

std::optional<Datum> datumNamed(std::string_view name) {
    std::string lower(name);
    // std::tolower is undefined for negative values other than EOF, hence unsigned char: bytes of
    // non-ASCII text can be negative as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Known& k : kKnown) {
        // A row with an empty epsgText is found by name alone; without the first test an empty
        // name would match it.
        if (lower == k.lowerName || (!k.epsgText.empty() && lower == k.epsgText)) {
            return k.datum;
        }
    }
    return std::nullopt;
}

std::string_view nameOf(Datum datum) {
    return known(datum).name;
}

int epsgCode(Datum datum) {
    return known(datum).epsg;
}

std::string_view wktOf(Datum datum) {
    switch (datum) {
        case Datum::tokyo:
            return kTokyoWkt;
        case Datum::jgd2000:
            return kJgd2000Wkt;
        case Datum::jgd2011:
        case Datum::jgd2024:
            return kJgd2011Wkt;
    }
    // Reached only by a value outside the enumerators, since the switch returns for the four named
    // ones.
    return kTokyoWkt;
}

}  // namespace geo
