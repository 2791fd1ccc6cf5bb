/*
 * Checks which documents convert::forEachDemDocument finds in a list of inputs, under what source
 * names and in what order, and how it fails. Each test writes its inputs into a fresh folder.
 * documentsIn then flattens the documents into "source = bytes" strings in the order they are
 * handed over, so one vector comparison covers name, content and order; failureOf turns a
 * ConvertError into its message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/ConvertError.h"
#include "convert/DemInputs.h"
#include "support/DemFixture.h"
#include "support/SheetFixture.h"

namespace {

std::vector<std::string> documentsIn(const std::vector<std::filesystem::path>& inputs) {
    std::vector<std::string> found;
    convert::forEachDemDocument(inputs, [&](convert::DemDocument document) {
        found.push_back(document.source + " = " + document.bytes);
    });
    return found;
}

std::string failureOf(const std::vector<std::filesystem::path>& inputs) {
    // An empty result means that nothing was thrown. Exceptions other than ConvertError pass
    // through and fail the test.
    try {
        documentsIn(inputs);
    } catch (const convert::ConvertError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

// The extension counts in either case, so c.XML is found while readme.txt is passed over. The zip
// takes its place among the files by its own name, and its entries are named as if it were a
// folder.
TEST(DemInputs, FoldersAreWalkedForXmlAndZipFilesInNameOrder) {
    auto folder = fixture::freshFolder("downloads");
    fixture::writeBytes(folder / "b.xml", "B");
    fixture::writeBytes(folder / "a" / "c.XML", "C");
    fixture::writeBytes(folder / "a" / "readme.txt", "not a DEM");
    fixture::writeBytes(folder / "d.zip", fixture::zipBytes({{"e.xml", "E"}}));
    const std::string f = folder.string() + "/";
    EXPECT_EQ(documentsIn({folder}), (std::vector<std::string>{
                                         f + "a/c.XML = C",
                                         f + "b.xml = B",
                                         f + "d.zip/e.xml = E",
                                     }));
}

TEST(DemInputs, ZipsInsideZipsAreOpenedAsTheAgencyPacksThem) {
    auto folder = fixture::freshFolder("pack");
    std::string inner = fixture::zipBytes({{"FG-GML-5339-45-DEM10B.xml", "A"}, {"info.txt", "-"}});
    std::string pack = fixture::zipBytes(
        {{"FG-GML-5339-45-DEM10B.zip", inner}, {"dem/FG-GML-5339-46-DEM10B.xml", "B"}});
    fixture::writeBytes(folder / "PackDLMap.zip", pack);
    fixture::writeBytes(folder / "single.xml", "S");
    const std::string p = (folder / "PackDLMap.zip").string();
    // Inputs are taken in the order given.
    EXPECT_EQ(documentsIn({folder / "single.xml", folder / "PackDLMap.zip"}),
              (std::vector<std::string>{
                  (folder / "single.xml").string() + " = S",
                  p + "/FG-GML-5339-45-DEM10B.zip/FG-GML-5339-45-DEM10B.xml = A",
                  p + "/dem/FG-GML-5339-46-DEM10B.xml = B",
              }));
}

TEST(DemInputs, FailuresNameTheInputAndTheReason) {
    auto folder = fixture::freshFolder("broken");
    fixture::writeBytes(folder / "broken.zip", "PK\x03\x04 cut short");
    std::string tooDeep = fixture::zipBytes({{"a.xml", "A"}});
    // Each round wraps the previous zip in another, so level0.zip ends up innermost and level3.zip
    // outermost. With deep.zip itself that makes five zips in a row, and the refusal comes at
    // level0.zip, before a.xml is reached.
    for (int depth = 0; depth < 4; ++depth) {
        tooDeep = fixture::zipBytes({{"level" + std::to_string(depth) + ".zip", tooDeep}});
    }
    fixture::writeBytes(folder / "deep.zip", tooDeep);
    std::string damaged = fixture::zipBytes({{"a.xml", std::string(4000, 'x')}});
    // The first "a.xml" is the name in the entry's local header, with the data after it. The
    // directory at the end of the zip stays whole, so the zip still opens and the failure belongs
    // to the entry.
    damaged[damaged.find("a.xml") + 5 + 10] ^= 0x55;  // inside the compressed data
    fixture::writeBytes(folder / "damaged.zip", damaged);

    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder / "missing.xml", "missing.xml\nNo such input"},
        {folder / "broken.zip", "broken.zip\nCannot be read as a zip file"},
        {folder / "deep.zip",
         "deep.zip/level3.zip/level2.zip/level1.zip/level0.zip\nZips inside zips nest more than 4 "
         "deep"},
        {folder / "damaged.zip", "damaged.zip/a.xml\nCannot read the entry of the zip file"},
    };
    for (const auto& [input, reason] : cases) {
        std::string message = failureOf({input});
        // Looks for a part of the message only, since the full one may begin with the path of the
        // test's folder.
        EXPECT_NE(message.find(reason), std::string::npos) << message;
    }
}
