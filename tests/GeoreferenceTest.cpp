/*
 * Renders map sheets to pictures and checks that GDAL places them on the right ground and datum. A
 * sheet goes through memtool, either by runMemtool or as a child program, or through the viewer's
 * save; the picture is then read back with its world file and EPSG code. The datum comes from
 * --datum first, then from a .datum file beside the sheet, then from the Tokyo default. An
 * enlarged sheet whose place is not known must get a note and no world file. Each test works in a
 * fresh folder of its own, and sheets that need a sidecar or another name are copied there, so the
 * samples stay as they are.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <tuple>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "memtool/Cli.h"
#include "support/ChildProcess.h"
#include "support/DemFixture.h"
#include "support/GdalRead.h"
#include "support/MemtoolInProcess.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSamples = TOLMAR_SAMPLES;
const fs::path kGotemba = kSamples / "5238/523877.mem";  // 35°15′–35°20′ N, 138°52′30″–139° E
// This name does not tell which cells of the source the sheet covers, so it serves as the sheet of
// unknown place. Tests that need a place copy it under a name with the two cell offsets, such as
// 523877_54_104.mem.
const fs::path kCrater = kSamples / "enlarged/523877_crater.mem";

using Outcome = fixture::MemtoolOutcome;
using fixture::runMemtool;

// The map's pixel corners (0, 0) and (400, 400) where GDAL puts them, to a hundredth of a pixel.
void expectMapCorners(const fixture::GdalRaster& raster, double west, double north, double east,
                      double south, const std::string& label) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(raster.georeferenced) << label;
    // The corners are edges of the picture, not pixel centres, so the whole span is divided by
    // 400. For a sheet 0.125 degrees wide a pixel is 0.0003125 degrees, and the tolerance
    // 0.000003125.
    const double across = (east - west) / 400, down = (north - south) / 400;
    EXPECT_NEAR(raster.lonAt(0), west, across / 100) << label;
    EXPECT_NEAR(raster.latAt(0), north, down / 100) << label;
    EXPECT_NEAR(raster.lonAt(400), east, across / 100) << label;
    EXPECT_NEAR(raster.latAt(400), south, down / 100) << label;
}

// Overwrites a copy left under the same name and returns the new path, ready to be rendered. The
// chosen name matters, as both the sidecar and the offsets of an enlarged sheet are found through
// it.
fs::path copied(const fs::path& sheet, const fs::path& folder, const std::string& name) {
    fs::copy_file(sheet, folder / name, fs::copy_options::overwrite_existing);
    return folder / name;
}

TEST(Georeference, RenderedPicturesCoverTheSheetCornersOnTheirDatum) {
    const fs::path folder = fixture::freshFolder("georeferenced");
    const fs::path onJgd2011 = copied(kGotemba, folder, "523877.mem");
    // The sidecar shares the stem of the copied sheet. The cases for the default datum use the
    // sample itself, since a copy in this folder would pick this file up.
    fixture::writeBytes(folder / "523877.datum", "JGD2011\n");
    struct Case {
        const char* label;
        fs::path sheet;
        const char* picture;
        std::vector<std::string> options;
        const char* worldFile;
        const char* epsg;
    };
    // The world file's extension is the first and last letter of the picture's with a w: png gives
    // pgw and bmp gives bpw. The last two cases use the same sheet, so only the option can turn
    // 6668 into 4301.
    const std::vector<Case> cases{
        {"PNG on the default datum", kGotemba, "tint.png", {}, "tint.pgw", "4301"},
        {"BMP, --datum", kGotemba, "c.bmp", {"--datum", "JGD2000"}, "c.bpw", "4612"},
        {"EPSG code", kGotemba, "e.png", {"--datum", "epsg:6668"}, "e.pgw", "6668"},
        {"sidecar of a converted sheet", onJgd2011, "s.png", {}, "s.pgw", "6668"},
        {"--datum over the sidecar", onJgd2011, "o.png", {"--datum", "tokyo"}, "o.pgw", "4301"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"render", c.sheet.string(),
                                           (folder / c.picture).string(), "--kind", "contour"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        Outcome run = runMemtool(arguments);
        ASSERT_EQ(run.status, 0) << c.label << ": " << run.err;
        EXPECT_TRUE(fs::exists(folder / c.worldFile)) << c.label;
        auto raster = fixture::readWithGdal(folder / c.picture);
        ASSERT_TRUE(raster) << c.label;
        EXPECT_EQ(raster->epsg, c.epsg) << c.label;
        // The 60.0 keeps the division in floating point; 20 / 60 in integers is 0 and would put
        // the north edge at 35 degrees.
        expectMapCorners(*raster, 138.875, 35 + 20 / 60.0, 139.0, 35.25, c.label);
    }
}

TEST(Georeference, TheWindowsSaveWritesTheSameWorldFileAsMemtool) {
    const fs::path folder = fixture::freshFolder("window-georeferenced");
    fixture::ViewerHarness viewer;
    viewer.open(kGotemba);
    // The answers are queued before the click, because the save asks for them while it runs. The
    // name has no extension, and the save adds .bmp.
    viewer.window.saveDialogAnswers.push_back((folder / "map").string());
    viewer.window.messageAnswers.push_back(ui::kOk);
    viewer.form.savefileClick();
    auto saved = fixture::readWithGdal(folder / "map.bmp");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->epsg, "4301");
    expectMapCorners(*saved, 138.875, 35 + 20 / 60.0, 139.0, 35.25, "window");

    ASSERT_EQ(runMemtool({"render", kGotemba.string(), (folder / "memtool.bmp").string(), "--kind",
                          "tint"})
                  .status,
              0);
    // The transforms are compared exactly, without a tolerance, so the window and memtool must
    // arrive at the very same numbers.
    EXPECT_EQ(fixture::readWithGdal(folder / "memtool.bmp")->transform, saved->transform);
}

// Enlarged cell (5k, 5m) lies on source cell (y + k, x + m): the two pictures must put their
// centres (pixel 2i - 1 of cell i) on the same ground.
TEST(Georeference, AnEnlargedSheetCoversItsWindow) {
    const fs::path folder = fixture::freshFolder("enlarged-georeferenced");
    ASSERT_EQ(runMemtool(
                  {"render", kGotemba.string(), (folder / "source.png").string(), "--kind", "tint"})
                  .status,
              0);
    // The same sheet under a name that carries its offsets, 54 and 104.
    const fs::path named = copied(kCrater, folder, "523877_54_104.mem");
    // Both ways of giving the place must agree. The position 54.4,103.6 is not whole and has to be
    // rounded to cell 54, 104, which the checks below use for both.
    for (const auto& [label, arguments] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"--at",
              {"render", kCrater.string(), (folder / "at.png").string(), "--kind", "tint",
               "--enlarged", "--at", "54.4,103.6"}},
             {"name",
              {"render", named.string(), (folder / "named.png").string(), "--kind", "tint",
               "--enlarged"}}}) {
        Outcome run = runMemtool(arguments);
        ASSERT_EQ(run.status, 0) << label << ": " << run.err;
        auto source = fixture::readWithGdal(folder / "source.png");
        auto enlarged = fixture::readWithGdal(folder / (label == "--at" ? "at.png" : "named.png"));
        ASSERT_TRUE(source && enlarged && enlarged->georeferenced) << label;
        // The second number of GDAL's transform is the pixel width in degrees of longitude. The
        // same small step serves as tolerance for the latitudes.
        const double hundredth = enlarged->transform[1] / 100;
        // For k = 1, enlarged cell 5 has its centre at pixel 9 and source cell 55 at pixel 109; in
        // the rows, source cell 105 is at pixel 209. The value 40 reaches cell 200, the last one,
        // so an error of scale would show there even if the first cell fitted.
        for (int k : {1, 20, 40}) {
            const int enlargedCell = 5 * k;
            EXPECT_NEAR(enlarged->lonAt(2 * enlargedCell - 1), source->lonAt(2 * (54 + k) - 1),
                        hundredth)
                << label << " k=" << k;
            EXPECT_NEAR(enlarged->latAt(2 * enlargedCell - 1), source->latAt(2 * (104 + k) - 1),
                        hundredth)
                << label << " k=" << k;
        }
    }
}

TEST(Georeference, AnEnlargedSheetOfUnknownPlaceGetsANoteInsteadOfAWorldFile) {
    const fs::path folder = fixture::freshFolder("unplaced");
    Outcome run = runMemtool(
        {"render", kCrater.string(), (folder / "c.png").string(), "--kind", "tint", "--enlarged"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(fs::exists(folder / "c.png"));
    EXPECT_FALSE(fs::exists(folder / "c.pgw"));
    EXPECT_FALSE(fs::exists(folder / "c.png.aux.xml"));
    EXPECT_NE(run.err.find("memtool: note: " + (folder / "c.png").string() + ": no world file"),
              std::string::npos)
        << run.err;

    // The window must behave in the same way: it saves the picture, leaves out the world file and
    // says so in its last message.
    fixture::ViewerHarness viewer(viewer::tolmar2Params);
    viewer.open(kCrater);
    viewer.window.saveDialogAnswers.push_back((folder / "window").string());
    viewer.window.messageAnswers.push_back(ui::kOk);
    viewer.form.savefileClick();
    EXPECT_TRUE(fs::exists(folder / "window.bmp"));
    EXPECT_FALSE(fs::exists(folder / "window.bpw"));
    EXPECT_NE(viewer.window.messages.back().text.find("ワールドファイルは書きません"),
              std::string::npos);
}

// An enlarged sheet keeps its source's header, so a folder rendered as 50 m sheets must not give
// it a world file of the whole source: the samples in whole metres, as nobex writes them, get a
// note instead, and one named as nobex names its windows the world file of its window.
TEST(Georeference, ASampleFolderGivesWorldFilesOnlyWhereThePlaceIsKnown) {
    const fs::path folder = fixture::freshFolder("sample-folder");
    // Given a folder and a target ending in a slash, render writes a picture for each sheet it
    // finds, among them the enlarged samples, which are here read without --enlarged.
    const fixture::ProgramRun run =
        fixture::runProgram({MEMTOOL_PROGRAM, "render", kSamples.string(),
                             (folder / "maps/").string(), "--kind", "tint"},
                            folder);
    ASSERT_EQ(run.end.exitStatus, 0) << run.err;
    std::vector<std::string> placed, unplaced;
    for (const auto& entry : fs::directory_iterator(folder / "maps")) {
        if (entry.path().extension() == ".bmp") {
            // replace_extension changes the path it is called on, so it works on a copy of the
            // entry's path.
            const bool hasWorldFile = fs::exists(fs::path(entry.path()).replace_extension(".bpw"));
            (hasWorldFile ? placed : unplaced).push_back(entry.path().stem().string());
        }
    }
    // A directory is listed in no fixed order, so both lists are sorted before they are compared.
    std::sort(placed.begin(), placed.end());
    std::sort(unplaced.begin(), unplaced.end());
    EXPECT_EQ(placed, (std::vector<std::string>{"523866", "523867", "523876", "523877", "523960",
                                                "523970", "533806", "533807", "533900"}));
    EXPECT_EQ(unplaced, (std::vector<std::string>{"523877_crater", "523877_slope"}));
    for (const char* name : {"523877_crater", "523877_slope"}) {
        // The note gives the full path of the picture, so in a run over many sheets it is clear
        // which one has no world file.
        const std::string note =
            "memtool: note: " + (folder / "maps" / name).string() + ".bmp: no world file; ";
        EXPECT_NE(run.err.find(note), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(folder / "maps" / (std::string(name) + ".bmp.aux.xml")));
    }

    const fs::path named = copied(kCrater, folder, "523877_54_104.mem");
    // With the offsets in its name the sheet is placed as a window whether or not --enlarged is
    // given, so both pictures must get the same world file.
    for (const auto& [picture, enlarged] :
         {std::pair{"as-50m.bmp", false}, {"enlarged.bmp", true}}) {
        std::vector<std::string> command{MEMTOOL_PROGRAM, "render",
                                         named.string(),  (folder / picture).string(),
                                         "--kind",        "tint"};
        if (enlarged) {
            command.push_back("--enlarged");
        }
        ASSERT_EQ(fixture::runProgram(command, folder).end.exitStatus, 0) << picture;
    }
    // Two empty files would compare equal in the next check, so this one first makes sure there is
    // something to compare.
    EXPECT_FALSE(fixture::bytesOf(folder / "enlarged.bpw").empty());
    EXPECT_EQ(fixture::bytesOf(folder / "as-50m.bpw"), fixture::bytesOf(folder / "enlarged.bpw"));
}

// The exit status tells the two mistakes apart: 2 for a wrong option on the command line, 1 for a
// file that cannot be used.
TEST(Georeference, AWrongDatumIsAMistakeAndABadSidecarIsNamed) {
    const fs::path folder = fixture::freshFolder("bad-datum");
    Outcome wrong = runMemtool({"render", kGotemba.string(), (folder / "w.png").string(), "--kind",
                                "tint", "--datum", "WGS84"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("memtool: --datum wants"), std::string::npos) << wrong.err;

    const fs::path sheet = copied(kGotemba, folder, "523877.mem");
    // The sidecars are made by functions because both take the same path: each can be created only
    // after the one before it is gone.
    for (const auto& [label, make] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"garbled", [&] { fixture::writeBytes(folder / "523877.datum", "WGS 84\n"); }},
             {"a folder", [&] { fs::create_directory(folder / "523877.datum"); }}}) {
        // remove_all takes away a file or a folder alike and accepts that nothing is there, as on
        // the first round.
        fs::remove_all(folder / "523877.datum");
        make();
        Outcome bad =
            runMemtool({"render", sheet.string(), (folder / "b.png").string(), "--kind", "tint"});
        EXPECT_EQ(bad.status, 1) << label;
        EXPECT_NE(bad.err.find((folder / "523877.datum").string()), std::string::npos)
            << label << ": " << bad.err;
        // The bad sidecar must stop the render before it leaves a world file on a guessed datum.
        EXPECT_FALSE(fs::exists(folder / "b.pgw")) << label;
    }
}

// The sidecar as memtool itself reads it: a sidecar that is there but cannot be read, or holds
// more than a name, is an error naming it, never the Tokyo datum taken quietly or a name found in
// its first bytes; a name with its line end, in any case, is the datum.
TEST(Georeference, ASidecarIsOneDatumsNameOrAnErrorNamingIt) {
    const fs::path folder = fixture::freshFolder("sidecars");
    const fs::path sheet = copied(kGotemba, folder, "523877.mem");
    const fs::path sidecar = folder / "523877.datum";
    const fs::path picture = folder / "map.png";
    // Runs memtool as a child program, so its error output can be compared as a whole.
    auto render = [&] {
        return fixture::runProgram(
            {MEMTOOL_PROGRAM, "render", sheet.string(), picture.string(), "--kind", "tint"},
            folder);
    };
    // Kept outside the table so that the descriptor opened by the socket case can be closed after
    // the loop.
    int socketFd = -1;
    const std::string namesNone =
        "names no datum: it holds one name, Tokyo, JGD2000, JGD2011 or JGD2024, and nothing else";
    // Each case creates its sidecar when its turn comes and gives the exact reason expected. A
    // plain open of a FIFO waits for a writer, so a render that read without checking the file's
    // type would hang here. In the last case the x is byte 108, after 7 letters and 100 blanks, so
    // a reader that stopped early would see a good name.
    const std::vector<std::tuple<std::string, std::function<void()>, std::string>> refused = {
        {"a link to nothing", [&] { fs::create_symlink("gone.datum", sidecar); },
         "a symbolic link to a missing file"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(sidecar.c_str(), 0600), 0); }, "not a regular file"},
        {"a socket",
         [&] {
             socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // The address starts zeroed and the copy stops one byte short of its end, so the path
             // stays terminated.
             std::strncpy(address.sun_path, sidecar.c_str(), sizeof address.sun_path - 1);
             ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
         },
         "not a regular file"},
        {"a name, blanks and a second line",
         [&] { fixture::writeBytes(sidecar, "JGD2011         \ngarbage garbage\n"); }, namesNone},
        {"a name and another word", [&] { fixture::writeBytes(sidecar, "JGD2011 Tokyo\n"); },
         namesNone},
        {"a name and blanks past any name's length",
         [&] { fixture::writeBytes(sidecar, "JGD2011" + std::string(100, ' ') + "x"); }, namesNone},
    };
    // An earlier picture and its world file stay together as they were.
    for (const auto& [label, make, reason] : refused) {
        // Takes away what the previous case left. For the symbolic link this removes the link
        // itself, even though its target does not exist.
        fs::remove_all(sidecar);
        // Both files are written anew for each case, so that a render which touched either of them
        // is caught in the case where it happened.
        fixture::writeBytes(picture, "earlier picture");
        fixture::writeBytes(folder / "map.pgw", "earlier world file");
        make();
        fixture::ProgramRun run = render();
        EXPECT_EQ(run.end.exitStatus, 1) << label << " " << run.end.describe();
        // The whole error output is compared, so an additional warning or a second message fails
        // the test too.
        EXPECT_EQ(run.err, "memtool: " + sidecar.string() + ": " + reason + "\n") << label;
        EXPECT_EQ(fixture::bytesOf(picture), "earlier picture") << label;
        EXPECT_EQ(fixture::bytesOf(folder / "map.pgw"), "earlier world file") << label;
    }
    close(socketFd);
    // Line ends of either kind, a blank after the name, lower case and an EPSG code are all
    // accepted, and each of these texts means JGD2011.
    for (const char* text : {"JGD2011", "JGD2011\n", "jgd2011 \r\n", "EPSG:6668\n"}) {
        fs::remove_all(sidecar);
        fixture::writeBytes(sidecar, text);
        fixture::ProgramRun run = render();
        ASSERT_EQ(run.end.exitStatus, 0) << text << run.err;
        auto raster = fixture::readWithGdal(picture);
        ASSERT_TRUE(raster) << text;
        EXPECT_EQ(raster->epsg, "6668") << text;
    }
}

}  // namespace

namespace {

// Follows the datum through the whole chain: the srsName in the downloaded XML, the .datum file
// that convert writes beside the sheet, and the EPSG code GDAL reads from the rendered picture.
TEST(Georeference, AConvertedSheetKeepsTheDatumOfItsDownload) {
    const fs::path folder = fixture::freshFolder("converted-datum");
    for (const auto& [srsName, epsg] : std::vector<std::pair<std::string, std::string>>{
             {"fguuid:jgd2011.bl", "6668"}, {"fguuid:jgd2000.bl", "4612"}}) {
        fixture::DemBuilder dem;
        dem.srsName = srsName;
        dem.tuples = fixture::surfaceTuples({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
        // Clears only the input. The out folder stays, so on the second round convert meets the
        // JGD2011 sheet and sidecar of the first; if they were kept, the picture would read 6668
        // instead of 4612.
        fs::remove_all(folder / "in");
        fixture::writeBytes(folder / "in" / "FG-GML-5339-45-DEM10B.xml", dem.bytes());
        fixture::ProgramRun converted =
            fixture::runProgram({MEMTOOL_PROGRAM, "convert", (folder / "in").string(), "--out",
                                 (folder / "out").string()},
                                folder);
        ASSERT_EQ(converted.end.exitStatus, 0) << converted.err;
        // The sheet's path follows from the numbers in the XML's name: 5339-45 gives folder 5339
        // and sheet 533945.
        const fs::path sheet = folder / "out" / "5339" / "533945.mem";
        ASSERT_TRUE(fs::exists(folder / "out" / "5339" / "533945.datum")) << srsName;

        Outcome run =
            runMemtool({"render", sheet.string(), (folder / "map.png").string(), "--kind", "tint"});
        ASSERT_EQ(run.status, 0) << run.err;
        auto raster = fixture::readWithGdal(folder / "map.png");
        ASSERT_TRUE(raster) << srsName;
        EXPECT_EQ(raster->epsg, epsg) << srsName;
        // 533945 spans 35°40′–35°45′ N and 139°37′30″–139°45′ E.
        expectMapCorners(*raster, 139.625, 35.75, 139.75, 35 + 40 / 60.0, srsName);
    }
}

}  // namespace

namespace {

// The datum a sheet is taken on, and where that comes from, as info tells it and as the
// section figure names it beside its ends' coordinates.
TEST(Georeference, InfoAndTheSectionFigureNameTheDatumAndWhereItComesFrom) {
    const fs::path folder = fixture::freshFolder("info-datum");
    const fs::path plain = copied(kGotemba, folder, "523877.mem");
    // The same sheet under a second name. Only this copy gets a sidecar, which must not affect its
    // neighbour in the folder.
    const fs::path converted = copied(kGotemba, folder, "523878.mem");
    fixture::writeBytes(folder / "523878.datum", "JGD2011\n");
    struct Case {
        const char* label;
        fs::path sheet;
        std::vector<std::string> options;
        std::string line;  // info's text
        const char* name;
        int epsg;
        const char* source;
    };
    const std::string sidecar = (folder / "523878.datum").string();
    // The three cases are the three sources of a datum, from the weakest to the strongest. The
    // first line also names the sidecar that was looked for, so a user can see where to put one.
    // Each expected line ends with its line break, so nothing may follow the text.
    const std::vector<Case> cases{
        {"no datum file",
         plain,
         {},
         "  datum         Tokyo (EPSG:4301), the old sheets' datum (no " +
             (folder / "523877.datum").string() + ")\n",
         "Tokyo",
         4301,
         "default"},
        {"the datum file",
         converted,
         {},
         "  datum         JGD2011 (EPSG:6668), from " + sidecar + "\n",
         "JGD2011",
         6668,
         "file"},
        {"--datum over the file",
         converted,
         {"--datum", "JGD2000"},
         "  datum         JGD2000 (EPSG:4612), given with --datum\n",
         "JGD2000",
         4612,
         "given"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> info{"info", c.sheet.string()};
        info.insert(info.end(), c.options.begin(), c.options.end());
        Outcome text = runMemtool(info);
        ASSERT_EQ(text.status, 0) << c.label << ": " << text.err;
        EXPECT_NE(text.out.find(c.line), std::string::npos) << c.label << "\n" << text.out;
        // Added to the same arguments, so the text and the JSON describe the same sheet with the
        // same options.
        info.push_back("--json");
        Outcome json = runMemtool(info);
        ASSERT_EQ(json.status, 0) << c.label << ": " << json.err;
        // The output is an array, and the sheet is its first entry. A missing key makes at()
        // throw, which fails the test.
        const nlohmann::json datum = nlohmann::json::parse(json.out).at(0).at("datum");
        EXPECT_EQ(datum.at("name"), c.name) << c.label;
        EXPECT_EQ(datum.at("epsg"), c.epsg) << c.label;
        EXPECT_EQ(datum.at("source"), c.source) << c.label;

        std::vector<std::string> section{
            "section", c.sheet.string(), "--from", "0,200",
            "--to",    "400,200",        "--svg",  (folder / "s.svg").string()};
        section.insert(section.end(), c.options.begin(), c.options.end());
        Outcome drawn = runMemtool(section);
        ASSERT_EQ(drawn.status, 0) << c.label << ": " << drawn.err;
        // The figure must name the datum right after the longitude, as in "° E (JGD2011)", because
        // the same coordinates mean another place on another datum.
        EXPECT_NE(fixture::bytesOf(folder / "s.svg").find("° E (" + std::string(c.name) + ")"),
                  std::string::npos)
            << c.label;
    }
    // Spoils the sidecar only after the loop, whose cases needed it whole. info has to refuse the
    // sheet here, although it draws no picture.
    fixture::writeBytes(folder / "523878.datum", "WGS 84\n");
    Outcome bad = runMemtool({"info", converted.string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find(sidecar + ": names no datum"), std::string::npos) << bad.err;
    // Uses the sheet without a sidecar, so the unknown name in the option is the only thing wrong
    // and the status is 2, not 1.
    EXPECT_EQ(runMemtool({"section", plain.string(), "--from", "0,200", "--to", "400,200",
                          "--datum", "WGS84"})
                  .status,
              2);
}

}  // namespace
