/*
 * Writes the placed pieces of one cut file as DXF text and recognises such a text again by its
 * opening lines. A small writer gathers the code and value pairs in memory, and the file is built
 * strictly in sequence: header, tables, then the entities piece by piece. Coordinates pass through
 * one helper that applies the piece's shift and turns the plan's downward y into DXF's upward one.
 * Cut lines are corrected for the kerf here, because the cards hold the edges as they should come
 * out.
 */
#include "cutfiles/DxfFiles.h"

#include <cstdio>
#include <optional>

#include "cutfiles/PinHoles.h"
#include "cutfiles/PolygonOps.h"
#include "sheet/Cp932.h"

namespace cutfiles {

namespace {

// A comment first, by which the files are known as cut files again.
constexpr std::string_view kDxfStart = "999\ntolmar cut file\n";

// AutoCAD's colour numbers.
constexpr int kRed = 1;
constexpr int kBlue = 5;
constexpr int kBlackOrWhite = 7;

// A DXF text is a run of groups, each a code on one line and its value on the next, so `whole(66,
// 1)` appends "66" and "1" as two lines. Nothing is reordered, so the calls must come in the order
// the format wants.
class Dxf {
  public:
    void group(int code, const std::string& value) {
        out_ += std::to_string(code) + "\n" + value + "\n";
    }
    void number(int code, double value) {
        char text[32];
        // Fixed notation with four decimals, so that small values are never written with an
        // exponent.
        std::snprintf(text, sizeof text, "%.4f", value);
        group(code, text);
    }
    void whole(int code, long value) { group(code, std::to_string(value)); }
    const std::string& text() const { return out_; }

  private:
    std::string out_;
};

// Text as R12 holds it: in the code page the header names, 932 as Japanese CAD takes it, the
// sheet's own; a character without a form there (none a place name or a label holds) as '?'.
std::string dxfText(const std::string& utf8) {
    std::string out;
    for (char32_t c : sheet::fromUtf8(utf8)) {
        // Encodes one character at a time, so that one without a form costs a single '?' and not
        // the whole text.
        const std::optional<std::string> encoded = sheet::encodeCp932(std::u32string_view(&c, 1));
        out += encoded ? *encoded : "?";
    }
    return out;
}

}  // namespace

std::string cutDxf(const std::vector<PlacedPiece>& pieces, double widthMm, double heightMm,
                   double kerfMm) {
    Dxf dxf;
    // y runs up in DXF: a point y mm below the top edge stands heightMm - y above the bottom.
    auto point = [&](int code, MmPoint p, MmPoint shift) {
        // The shift is in plan directions, so it is added before y is turned: on a height of 100
        // mm, y = 10 with a shift of 5 comes out at 85. The y code is always the x code plus 10,
        // as in 10 and 20 or 11 and 21.
        dxf.number(code, p.x + shift.x);
        dxf.number(code + 10, heightMm - (p.y + shift.y));
    };
    auto polyline = [&](const std::vector<MmPoint>& points, bool closed, const char* layer,
                        MmPoint shift) {
        // R12 has no lightweight polyline, so each line is a POLYLINE followed by its VERTEX
        // entities and a closing SEQEND; the 66 group announces that vertices follow.
        dxf.group(0, "POLYLINE");
        dxf.group(8, layer);
        dxf.whole(66, 1);
        point(10, {0, heightMm}, {0, 0});  // the polyline's own point: only its z counts
        dxf.number(30, 0);
        // The closed flag makes the reader draw the last side, so a ring need not repeat its first
        // point.
        dxf.whole(70, closed ? 1 : 0);
        for (const MmPoint& p : points) {
            dxf.group(0, "VERTEX");
            dxf.group(8, layer);
            point(10, p, shift);
            dxf.number(30, 0);
        }
        dxf.group(0, "SEQEND");
        dxf.group(8, layer);
    };
    // Must be the first group, and must give exactly the text of `kDxfStart`; otherwise
    // `beginsAsCutDxf` no longer knows the files.
    dxf.group(999, "tolmar cut file");
    dxf.group(0, "SECTION");
    dxf.group(2, "HEADER");
    dxf.group(9, "$ACADVER");
    dxf.group(1, "AC1009");
    dxf.group(9, "$DWGCODEPAGE");
    dxf.group(3, "ANSI_932");
    dxf.group(9, "$INSUNITS");
    dxf.whole(70, 4);  // millimetres
    dxf.group(9, "$EXTMIN");
    // The corners are given in plan terms, y down, and the helper turns them: this one becomes (0,
    // 0) and the next (widthMm, heightMm).
    point(10, {0, heightMm}, {0, 0});
    dxf.group(9, "$EXTMAX");
    point(10, {widthMm, 0}, {0, 0});
    dxf.group(0, "ENDSEC");
    dxf.group(0, "SECTION");
    dxf.group(2, "TABLES");
    // The line type is defined ahead of the layers because they refer to it by name.
    dxf.group(0, "TABLE");
    dxf.group(2, "LTYPE");
    dxf.whole(70, 1);
    dxf.group(0, "LTYPE");
    dxf.group(2, "CONTINUOUS");
    dxf.whole(70, 0);
    dxf.group(3, "Solid line");
    dxf.whole(72, 65);
    dxf.whole(73, 0);
    dxf.number(40, 0);
    dxf.group(0, "ENDTAB");
    dxf.group(0, "TABLE");
    dxf.group(2, "LAYER");
    dxf.whole(70, 3);
    for (auto [name, colour] :
         {std::pair{"CUT", kRed}, {"ETCH", kBlue}, {"LABEL", kBlackOrWhite}}) {
        dxf.group(0, "LAYER");
        dxf.group(2, name);
        dxf.whole(70, 0);
        dxf.whole(62, colour);
        dxf.group(6, "CONTINUOUS");
    }
    dxf.group(0, "ENDTAB");
    dxf.group(0, "ENDSEC");
    dxf.group(0, "SECTION");
    dxf.group(2, "ENTITIES");
    for (const PlacedPiece& placed : pieces) {
        const Outline& outline = placed.piece->outline;
        // The beam or blade takes half the kerf on each side of its path, so the path runs that
        // far outside the outline: with a kerf of 0.2 mm it lies 0.1 mm out, and the piece is left
        // at its drawn size. Without a kerf the outline is used as it is.
        for (const Outline& cut :
             kerfMm > 0 ? offsetOutline(outline, kerfMm / 2) : std::vector<Outline>{outline}) {
            for (const MmRing& ring : ringsOf(cut)) {
                polyline(ring, true, "CUT", placed.shift);
            }
        }
        for (const MmPoint& pin : placed.piece->pins) {
            dxf.group(0, "CIRCLE");
            dxf.group(8, "CUT");
            point(10, pin, placed.shift);
            dxf.number(30, 0);
            // A hole needs the opposite correction: for a diameter of 3 mm and a kerf of 0.2 mm
            // the radius drawn is 1.4 mm, and the cut widens it to 1.5.
            dxf.number(40, kPinDiameterMm / 2 - kerfMm / 2);
        }
        // Etched lines part nothing, so they stay where they are, with no kerf correction, and are
        // left open.
        for (const MmLine& line : placed.piece->etch) {
            polyline(line, false, "ETCH", placed.shift);
        }
        for (const MmLine& line : placed.piece->geology) {
            polyline(line, false, "GEOLOGY", placed.shift);
        }
        if (const std::optional<CardLabel>& label = placed.piece->label) {
            dxf.group(0, "TEXT");
            dxf.group(8, "LABEL");
            point(10, label->at, placed.shift);
            dxf.number(30, 0);
            dxf.number(40, label->sizeMm);
            dxf.group(1, dxfText(label->text));
            dxf.whole(72, 1);  // centred on the alignment point
            // With a justification set, readers place the text by this second point and not by the
            // first, so both are written.
            point(11, label->at, placed.shift);
            dxf.number(31, 0);
        }
    }
    dxf.group(0, "ENDSEC");
    dxf.group(0, "EOF");
    return dxf.text();
}

bool beginsAsCutDxf(std::string_view head) {
    // A head shorter than the marker gives false, so the caller has to read at least that many
    // bytes.
    return head.starts_with(kDxfStart);
}

}  // namespace cutfiles
