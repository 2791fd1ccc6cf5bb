#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace geo {

// The geodetic datums a sheet can be on: the old sheets' Tokyo datum, and the JGD datums of the
// agency's current downloads, which the converter records beside the sheets it writes.
enum class Datum { tokyo, jgd2000, jgd2011, jgd2024 };

// The datum of the agency's 50 m and enlarged sheets when nothing says otherwise: they were made
// on the Tokyo datum, which the header, having no field for it, never names.
inline constexpr Datum kSheetDatum = Datum::tokyo;

// "tokyo", "jgd2000", "jgd2011", "jgd2024" in any case, or "EPSG:4301", "EPSG:4612", "EPSG:6668".
std::optional<Datum> datumNamed(std::string_view name);
std::string_view nameOf(Datum datum);  // "Tokyo", "JGD2000", ...

// The geographic coordinate system of the datum. JGD2024 has no code of its own in the
// registries this system's readers use; its positions are JGD2011's, so it is given as JGD2011.
int epsgCode(Datum datum);
// The system as WKT, as GDAL writes it, for readers that take no code.
std::string_view wktOf(Datum datum);

}  // namespace geo
