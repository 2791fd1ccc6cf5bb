#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace convert {

// A square of the JIS X 0410 grid: a second-level mesh (six digits, 5' × 7'30", one sheet) or a
// third-level mesh (eight digits, 30" × 45"). Rows count north from the equator and columns east
// from 100° E at the mesh's own level, so neighbours differ by one and corners are exact whole
// seconds of arc.
struct Mesh {
    enum class Level { Second, Third };

    Level level = Level::Second;
    int row = 0;
    int column = 0;

    int heightSeconds() const { return level == Level::Second ? 300 : 30; }
    int widthSeconds() const { return level == Level::Second ? 450 : 45; }
    int southSeconds() const { return row * heightSeconds(); }
    int westSeconds() const { return 100 * 3600 + column * widthSeconds(); }
    int northSeconds() const { return southSeconds() + heightSeconds(); }
    int eastSeconds() const { return westSeconds() + widthSeconds(); }

    std::string code() const;
    // The second-level mesh (sheet) this mesh lies in; a second-level mesh is its own sheet.
    Mesh sheet() const;

    auto operator<=>(const Mesh&) const = default;
};

// Nothing when the text is not a six- or eight-digit mesh code.
std::optional<Mesh> parseMesh(std::string_view code);

}  // namespace convert
