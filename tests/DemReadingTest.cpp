/*
 * Checks how convert::readDemTile turns a DEM document into a tile: the grid and its order, cells
 * without data, the text of the tuple list, the datum, the encoding and the error messages. Most
 * tests start from fourByThree, change one property of the builder, and pass the result through
 * read or failureOf. Both of these go through readBoth, which reads the document once from a
 * string and once from a TricklingStream and demands the same outcome. A test therefore covers
 * both ways of reading without saying so.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "convert/ConvertError.h"
#include "convert/DemReader.h"
#include "support/DemFixture.h"

namespace {

// The cells of a tile as numbers, NaN shown as -1 so that the expectations read as a grid.
std::vector<double> cellsOf(const convert::DemTile& tile) {
    std::vector<double> cells;
    // The cells are floats and are widened to double here, so an expected value that float cannot
    // hold exactly needs an f suffix, as in 3776.24f. As -1 stands for no data, a test should not
    // use it as an elevation.
    for (float metres : tile.metres) {
        cells.push_back(convert::hasData(metres) ? metres : -1);
    }
    return cells;
}

// A stream that hands the bytes over a few at a time, a different few each time, so that every
// part of a document falls across the edge of the reader's window somewhere.
class TricklingStream : public convert::DocumentStream {
  public:
    explicit TricklingStream(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t read(char* into, std::size_t room) override {
        static constexpr std::size_t kSizes[] = {1, 2, 3, 5, 8, 13, 4099};
        // The smallest of three limits wins: the room offered, the next size in the cycle of
        // seven, and the bytes left. Once the bytes are used up the count is 0, which tells the
        // reader that the document has ended.
        const std::size_t count =
            std::min({room, kSizes[reads_++ % std::size(kSizes)], bytes_.size() - at_});
        std::copy_n(bytes_.data() + at_, count, into);
        at_ += count;
        return count;
    }

  private:
    std::string bytes_;
    std::size_t at_ = 0;
    // Counts the calls, not the bytes, and so picks the next entry of kSizes.
    std::size_t reads_ = 0;
};

// The tile of a document read whole, after a check that the same document read as it comes, a
// few bytes at a time, gives the same tile, or fails alike.
convert::DemTile readBoth(const std::string& bytes, const std::string& source) {
    // Stays empty if reading the whole document fails; wholeFailure then holds the message. The
    // failure is kept rather than passed on at once, so that the stream is still read and
    // compared.
    std::optional<convert::DemTile> whole;
    std::string wholeFailure;
    try {
        whole = convert::readDemTile(bytes, source);
    } catch (const convert::ConvertError& error) {
        wholeFailure = error.what();
    }
    TricklingStream stream(bytes);
    try {
        const convert::DemTile streamed = convert::readDemTile(stream, source);
        // Reached only if the stream was read without an error, so an empty whole means that the
        // two ways disagree.
        EXPECT_TRUE(whole) << "read as it comes, but not whole: " << wholeFailure;
        if (whole) {
            EXPECT_EQ(cellsOf(streamed), cellsOf(*whole));
            EXPECT_EQ(streamed.mesh.code(), whole->mesh.code());
            EXPECT_EQ(streamed.columns, whole->columns);
            EXPECT_EQ(streamed.rows, whole->rows);
            EXPECT_EQ(streamed.datum, whole->datum);
            EXPECT_EQ(streamed.year, whole->year);
        }
    } catch (const convert::ConvertError& error) {
        // If the whole document was read without an error, wholeFailure is empty and this
        // comparison fails, which reports a failure of the stream alone.
        EXPECT_EQ(error.what(), wholeFailure);
    }
    // Throws the first failure again after the comparison, so that failureOf can return its
    // message and a test that expected a tile fails.
    if (!whole) {
        throw convert::ConvertError(wholeFailure);
    }
    return *whole;
}

convert::DemTile read(const fixture::DemBuilder& dem) {
    return readBoth(dem.bytes(), "FG-GML-test.xml");
}

// Returns the message of the ConvertError, or an empty string if the document was read. The source
// name given here is the first line that the failure test expects in each message.
std::string failureOf(const std::string& bytes) {
    try {
        readBoth(bytes, "FG-GML-broken.xml");
    } catch (const convert::ConvertError& error) {
        return error.what();
    }
    return "";
}

// The values 1 to 12 differ from one another, so a cell in the wrong place shows. The size, the
// mesh code and the rest are the builder's defaults, which some tests below rely on: 4 columns, 3
// rows, mesh 533945, datum JGD2011, year 2016.
fixture::DemBuilder fourByThree() {
    fixture::DemBuilder dem;
    dem.tuples = fixture::surfaceTuples({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    return dem;
}

}  // namespace

TEST(DemReading, GridSizeFromTheEnvelopeAndTuplesFromTheNorthWestRowByRow) {
    fixture::DemBuilder dem = fourByThree();
    dem.lowX = 3;  // the size is high - low + 1, wherever the envelope starts
    dem.lowY = 7;
    // The start point is given in the envelope's coordinates, so it has to move along with gml:low
    // for the first tuple to land in cell (0, 0).
    dem.startPoint = "3 7";
    convert::DemTile tile = read(dem);
    EXPECT_EQ(tile.columns, 4);
    EXPECT_EQ(tile.rows, 3);
    EXPECT_EQ(tile.at(0, 0), 1);   // north-west
    EXPECT_EQ(tile.at(3, 0), 4);   // x runs fastest, west to east
    EXPECT_EQ(tile.at(0, 1), 5);   // then the next row to the south
    EXPECT_EQ(tile.at(3, 2), 12);  // south-east
    EXPECT_EQ(tile.mesh.code(), "533945");
    EXPECT_EQ(tile.datum, "JGD2011");
    EXPECT_EQ(tile.year, 2016);
    EXPECT_EQ(tile.source, "FG-GML-test.xml");
}

// The start point "2 1" skips one row of 4 cells and 2 more, 6 in all, and the 6 tuples fill the
// rest. With "1 0" and 4 tuples, 1 cell is skipped before them and 7 remain after them.
TEST(DemReading, CellsBeforeTheStartPointAndAfterAnEarlyEndHaveNoData) {
    struct Case {
        std::string startPoint;
        int tuples;
        std::vector<double> cells;
    };
    const Case cases[] = {
        {"0 0", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},  // no start point: from gml:low
        {"2 1", 6, {-1, -1, -1, -1, -1, -1, 1, 2, 3, 4, 5, 6}},
        {"1 0", 4, {-1, 1, 2, 3, 4, -1, -1, -1, -1, -1, -1, -1}},
        {"0 0", 0, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        fixture::DemBuilder dem = fourByThree();
        dem.startPoint = c.startPoint;
        dem.tuples.resize(static_cast<std::size_t>(c.tuples));
        EXPECT_EQ(cellsOf(read(dem)), c.cells) << c.startPoint << " with " << c.tuples;
    }
}

// The value -9999 means no data in each spelling used here, "-9999", "-9999." and "-9999.0",
// whichever label precedes it. Other values count even under データなし or 海水底面 style labels, and "+7"
// and "1e1" are read as 7 and 10.
TEST(DemReading, NoDataIsDecidedByTheValueWhateverTheKind) {
    fixture::DemBuilder dem;
    dem.columns = 8;
    dem.rows = 2;
    dem.tuples = {"地表面,12.5",     "表層面,3776.24", "海水面,0.",          "内水面,-2.5",
                  "海水底面,-9999.", "内水底面,-9999", "データなし,-9999.0", "その他,+7",
                  "地表面,-9999.",   "表層面,-9999.",  "海水面,-9999.",      "内水面,-9999.",
                  "海水底面,-30.2",  "内水底面,1e1",   "データなし,-9999.",  "その他,-9999."};
    EXPECT_EQ(cellsOf(read(dem)), (std::vector<double>{12.5, 3776.24f, 0, -2.5, -1, -1, -1, 7, -1,
                                                       -1, -1, -1, -30.2f, 10, -1, -1}));
}

TEST(DemReading, TheTupleListMayUseWhateverXmlAllowsInText) {
    const std::string plain = "地表面,1.5\n地表面,2.5\n地表面,3.5";
    // The last variant cuts tuples in the middle of a label and of a number, so the pieces of text
    // around markup have to be joined before they are split into tuples: "3", a comment and ".5"
    // make 3.5.
    const std::string variants[] = {
        "&#x5730;表面,1.5\n地表面,2.5\n地表面,3&#46;5",  // character references
        "地表面,1.5\n<!-- 測量の継ぎ目 -->地表面,2.5\n地表面,3.5",
        "地表面,1.5\n<![CDATA[地表面,2.5]]>\n地表面,3.5",
        "地表面,1.5\r\n\t地表面,2.5  地表面,3.5\r\n",  // blanks of every kind between tuples
        "地表面,1.5\n<?継ぎ目 ?>地表面,2.5\n地表面,3.5",
        "地表面,1.5\n地表<![CDATA[面,2]]>.5\n地表面,3<!---->.5",  // tuples across markup
    };
    fixture::DemBuilder dem;
    dem.columns = 3;
    dem.rows = 1;
    // The whole list goes in as a single tuple string, so that its blanks and markup reach the
    // document as written here.
    dem.tuples = {plain};
    const std::vector<double> expected = cellsOf(read(dem));
    // Pins the plain list to known numbers first; otherwise the variants could agree with a wrong
    // result.
    ASSERT_EQ(expected, (std::vector<double>{1.5, 2.5, 3.5}));
    for (const std::string& list : variants) {
        dem.tuples = {list};
        EXPECT_EQ(cellsOf(read(dem)), expected) << list;
    }
}

TEST(DemReading, TheDatumComesFromTheSrsName) {
    const std::pair<std::string, std::string> cases[] = {
        {"fguuid:jgd2000.bl", "JGD2000"},
        {"JGD2000 / (B, L)", "JGD2000"},
        {"fguuid:jgd2011.bl", "JGD2011"},
        {"fguuid:jgd2024.bl", "JGD2024"},
    };
    // The datum is recognised inside the longer name and in either case: "jgd2011" gives
    // "JGD2011".
    for (const auto& [srsName, datum] : cases) {
        fixture::DemBuilder dem = fourByThree();
        dem.srsName = srsName;
        EXPECT_EQ(read(dem).datum, datum) << srsName;
    }
}

TEST(DemReading, AnXmlErrorAfterTheTupleListNamesItsLine) {
    std::string text = fourByThree().text();
    std::size_t broken = text.find("</coverage>");
    text.replace(broken, 11, "</cover>");
    // The line is the number of line breaks before the faulty tag plus one. The replacement begins
    // at that position, so the text before it, and with it the count, is unchanged.
    auto line =
        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(broken), '\n') + 1;
    EXPECT_NE(failureOf(text).find("Cannot be read as XML (line " + std::to_string(line) + ": "),
              std::string::npos)
        << failureOf(text);
}

TEST(DemReading, ShiftJisFilesAreReadAsCp932) {
    fixture::DemBuilder dem = fourByThree();
    // ① and ～ exist in CP932 only; a strict Shift_JIS decoder refuses the file.
    dem.description = "基盤地図情報① 旧形式～";
    dem.tuples[1] = "データなし,-9999.";
    dem.encoding = "Shift_JIS";
    const std::string bytes = dem.bytes();
    ASSERT_EQ(bytes.find("地表面"), std::string::npos);  // really in CP932
    // The small reads of the stream can split a two-byte character, so decoding has to carry its
    // first byte over to the next read.
    convert::DemTile tile = readBoth(bytes, "old.xml");
    EXPECT_EQ(cellsOf(tile), (std::vector<double>{1, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(tile.mesh.code(), "533945");
}

TEST(DemReading, FailuresNameTheFileAndTheReason) {
    // Each case bends a fresh document, so the changes of one case do not reach another.
    auto bent = [](const std::function<void(fixture::DemBuilder&)>& bend) {
        fixture::DemBuilder dem = fourByThree();
        bend(dem);
        return dem.bytes();
    };
    // An envelope beyond what the builder's int sizes can say.
    auto withEnvelope = [](const std::string& low, const std::string& high) {
        std::string text = fourByThree().text();
        const std::string envelope = "<gml:low>0 0</gml:low><gml:high>3 2</gml:high>";
        // If the builder wrote its envelope differently, find would return npos and replace would
        // throw std::out_of_range, so the case cannot pass on an unchanged document.
        return text.replace(text.find(envelope), envelope.size(),
                            "<gml:low>" + low + "</gml:low><gml:high>" + high + "</gml:high>");
    };
    // With 13 or 400 tuples the message is the same, as it says only that there are 13 or more for
    // 12 cells. The start point "1 2" skips 2 × 4 + 1 = 9 cells and leaves 3. Messages number the
    // values from one, so tuples[4] is value 5. 1e39 fits a double but not a float. The envelopes
    // with 9223372036854775807, the largest 64-bit signed integer, have sizes that high - low + 1
    // cannot hold in that type.
    const std::pair<std::string, std::string> cases[] = {
        {bent([](auto& d) { d.tuples.push_back("地表面,13"); }),
         "has 13 values or more, but the gml:GridEnvelope's 4×3 cells hold only 12"},
        {bent([](auto& d) { d.tuples.resize(400, "地表面,1"); }), "has 13 values or more, but"},
        {bent([](auto& d) { d.startPoint = "1 2"; }), "hold only 3 from gml:startPoint"},
        {bent([](auto& d) { d.startPoint = "4 0"; }), "gml:startPoint lies outside the grid"},
        {bent([](auto& d) { d.tuples[4] = "地表面"; }), "Value 5 of gml:tupleList, \"地表面\","},
        {bent([](auto& d) { d.tuples[0] = "地表面,12.3m"; }),
         "Value 1 of gml:tupleList, \"地表面,12.3m\","},
        {bent([](auto& d) { d.tuples[2] = ",12"; }), "Value 3 of gml:tupleList, \",12\","},
        {bent([](auto& d) { d.tuples[2] = "地表面,nan"; }),
         "Value 3 of gml:tupleList, \"地表面,nan\","},
        {bent([](auto& d) { d.tuples[3] = "地表面,1e39"; }),
         "Value 4 of gml:tupleList, \"地表面,1e39\","},
        {bent([](auto& d) { d.tuples[0] = "<b>地表面,1</b>"; }),
         "An element <b> inside <tupleList>"},
        {bent([](auto& d) { d.tuples[11] = "<!-- 地表面,12"; }), "A comment that does not end"},
        {bent([](auto& d) { d.tuples[11] = "<![CDATA[地表面,12"; }),
         "A CDATA section that does not end"},
        {bent([](auto& d) {
             d.description += "</gml:description><mesh>533946</mesh><gml:description>";
         }),
         "More than one <mesh>"},
        {bent([](auto& d) { d.order = "+x+y"; }), "order \"+x+y\" is not supported"},
        {bent([](auto& d) { d.mesh = "5339"; }), "Cannot read the mesh code \"5339\""},
        {bent([](auto& d) { d.mesh = "533985"; }), "Cannot read the mesh code \"533985\""},
        {bent([](auto& d) { d.srsName = "Tokyo / (B, L)"; }), "srsName \"Tokyo / (B, L)\""},
        {bent([](auto& d) { d.encoding = "EUC-JP"; }), "The encoding \"EUC-JP\" is not supported"},
        {bent([](auto& d) { d.columns = 0; }), "gml:GridEnvelope size 0×3"},
        {bent([](auto& d) { d.columns = 2251; }),
         "The gml:GridEnvelope size 2251×3 is too large for an elevation model grid"},
        {withEnvelope("0 0", "9223372036854775807 2"),
         "Cannot count the size of gml:GridEnvelope (gml:low \"0 0\", gml:high "
         "\"9223372036854775807 2\")"},
        {withEnvelope("-9223372036854775807 0", "3 2"),
         "Cannot count the size of gml:GridEnvelope"},
        {fourByThree().text().substr(0, 900), "The XML ends too early"},
        {"<html><body>404</body></html>", "No mesh code (mesh)"},
        {"地表面,1.0\n", "Cannot be read as XML"},
    };
    for (const auto& [bytes, reason] : cases) {
        std::string message = failureOf(bytes);
        // The source name has to stand alone on the first line, while the reason may come anywhere
        // in the message. An empty message, from a document that was read after all, fails here
        // too.
        EXPECT_TRUE(message.starts_with("FG-GML-broken.xml\n")) << message;
        EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
}
