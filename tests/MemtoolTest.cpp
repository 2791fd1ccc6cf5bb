/*
 * Checks memtool's commands from the argument list to the exit status, the output texts and the
 * files written. Most tests run a command inside the test process; the real program is started
 * where a process limit, another user or true standard output matters. Expected results are worked
 * out by hand, or come from driving the viewer or nobex harness through the same choices and
 * comparing bytes, pixels or heights. Throughout, status 0 means the work was done, perhaps with
 * warnings, 1 that an input or file failed, and 2 that the command line was refused.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "memtool/Cli.h"
#include "memtool/ConvertCommand.h"
#include "memtool/LastResort.h"
#include "support/ChildProcess.h"
#include "support/DemFixture.h"
#include "support/EnlargerHarness.h"
#include "support/MemtoolInProcess.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

namespace {

using Outcome = fixture::MemtoolOutcome;

Outcome runMemtool(std::vector<std::string> arguments) {
    return fixture::runMemtool(std::move(arguments), memtool::convertSheets);
}

using fixture::bytesOf;

// A round hill in tenths of a metre with its top of 3776.0 m at column 100, row 100. Ten cells
// away it is 37760 - 3 * 100 = 37460, or 3746.0 m, and max() holds the ground at 0 beyond about
// 112 cells, so the corners give the lowest height of 0 m.
fixture::SheetBuilder hillWithAHole() {
    fixture::SheetBuilder builder;
    builder.placeName = "富士";
    builder.field = [](int column, int row) {
        // Rows count from 1, so this leaves exactly three cells without data, the number that the
        // info test expects.
        if (column == 100 && row <= 3)
            return std::string("-9999");
        int dx = column - 100, dy = row - 100;
        return fixture::tenths(std::max(0, 37760 - 3 * (dx * dx + dy * dy)));
    };
    return builder;
}

// The sheet with its last record cut off half-way, where the file ends.
std::string cutInItsLastRecord(const fixture::SheetBuilder& builder) {
    std::string bytes = builder.bytes();
    return bytes.substr(0, bytes.size() - 2 - 500);
}

// Starts the built program as a separate process. prepare is passed on to change the environment,
// the user or the limits of that run, and is left empty where the run needs no such change.
fixture::ProgramRun runMemtoolProgram(const std::vector<std::string>& arguments,
                                      const std::filesystem::path& scratch,
                                      const std::function<void()>& prepare = {}) {
    std::vector<std::string> command = {MEMTOOL_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return fixture::runProgram(command, scratch, prepare);
}

}  // namespace

TEST(Memtool, InfoDescribesASheetAsTheViewerReadsIt) {
    auto sheet = hillWithAHole().writeTo(fixture::freshFolder("s") / "523877.mem");
    Outcome text = runMemtool({"info", sheet.string()});
    EXPECT_EQ(text.status, 0) << text.err;
    // The corners follow from the mesh code 523877: 52 / 1.5 is 34°40′ and 7 * 5′ more gives
    // 35°15′, while 138° and 7 * 7.5′ give 138°52′30″. The sheet spans 7′30″ by 5′, which over 200
    // by 200 cells is 2.25″ by 1.5″ a cell.
    for (const char* line : {"place name    富士", "sheet code    523877",
                             "south-west    35°15′00″N 138°52′30″E  (35.250000, 138.875000)",
                             "north-east    35°20′00″N 139°00′00″E  (35.333333, 139.000000)",
                             "cell spacing  2.25″ × 1.5″", "highest       3776 m",
                             "lowest        0 m", "without data  3 cells"}) {
        EXPECT_NE(text.out.find(line), std::string::npos) << line << "\n" << text.out;
    }
    Outcome json = runMemtool({"info", "--json", sheet.string()});
    auto parsed = nlohmann::json::parse(json.out);
    // The JSON is an array even for a single sheet. Stop here if its size is wrong, since the
    // checks below index its first element.
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0]["highestMetres"], 3776);
    EXPECT_EQ(parsed[0]["cellsWithoutData"], 3);
    EXPECT_DOUBLE_EQ(parsed[0]["northEast"]["latitude"].get<double>(), 35 + 20 / 60.0);
}

TEST(Memtool, InfoOverAFolderReportsEveryBadFileAndGoesOn) {
    auto folder = fixture::freshFolder("s");
    hillWithAHole().writeTo(folder / "5238" / "523877.mem");
    // One line of text makes a file that is far too short for a sheet, so the message below counts
    // 1 line. The good sheet is still described on the standard output, but the bad one decides
    // the exit status.
    fixture::writeBytes(folder / "5238" / "523878.mem", "not a sheet\r\n");
    Outcome outcome = runMemtool({"info", folder.string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find("523877.mem"), std::string::npos);
    EXPECT_NE(outcome.err.find("523878.mem"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("but this file has only 1"), std::string::npos) << outcome.err;
}

TEST(Memtool, UsageErrorsExitWithTwo) {
    EXPECT_EQ(runMemtool({}).status, 2);
    // Status 2 and not 1 is wanted although a.mem is not there to be read: the missing option is
    // the fault to report.
    EXPECT_EQ(runMemtool({"render", "a.mem", "b.bmp"}).status, 2);  // no --kind
    EXPECT_EQ(runMemtool({"frobnicate"}).status, 2);
    Outcome help = runMemtool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("render"), std::string::npos);
}

TEST(Memtool, AnswersVersionAndNamesAnUnknownCommand) {
    const auto scratch = fixture::freshFolder("memtool-usage");
    fixture::ProgramRun version = runMemtoolProgram({"--version"}, scratch);
    EXPECT_EQ(version.end.exitStatus, 0) << version.end.describe();
    EXPECT_EQ(version.out, "memtool " TOLMAR_VERSION "\n");
    // The first message has to list the commands word for word, so a command added to memtool or
    // renamed changes this text too. Both messages are followed by the same hint about --help,
    // which the loop adds.
    const std::pair<std::vector<std::string>, std::string> wrong[] = {
        {{"frobnicate", "a.mem"},
         "memtool: unknown command 'frobnicate' (the commands: info, render, enlarge, section, "
         "convert, model, geomap, outcrop, page, block, export)\n"},
        {{"info"}, "memtool: SHEET is required\n"},  // a known command keeps its own message
    };
    for (const auto& [arguments, message] : wrong) {
        fixture::ProgramRun run = runMemtoolProgram(arguments, scratch);
        EXPECT_EQ(run.end.exitStatus, 2) << arguments.front();
        EXPECT_EQ(run.err, message + "Run 'memtool --help' for usage.\n");
    }
}

TEST(Memtool, ASheetNamedAsAnEnlargedOneIsWarnedOfWithoutEnlargedAndStillRead) {
    const auto folder = fixture::freshFolder("memtool-enlarged-name");
    const std::string sheet = (folder / "523877_101_85.mem").string();
    // An enlarged sample gets a name made of a sheet code and two numbers, since the warning goes
    // by the name. The content is a readable sheet, so the four runs below succeed with the
    // warning or without it.
    std::filesystem::copy_file(std::string(TOLMAR_SAMPLES) + "/enlarged/523877_slope.mem", sheet);
    const std::string warning = "memtool: warning: " + sheet +
                                ": named as nobex names an enlarged sheet; give --enlarged to read "
                                "it as tolmar2 does\n";
    const std::string picture = (folder / "slope.bmp").string();
    // Each command runs without --enlarged and then with it; the bool tells whether the warning is
    // due. Finding it in the second run would be as much a failure as missing it in the first.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"render", sheet, picture, "--kind", "tint"}, true},
        {{"render", sheet, picture, "--kind", "tint", "--enlarged"}, false},
        {{"section", sheet, "--from", "10,10", "--to", "100,100"}, true},
        {{"section", sheet, "--from", "10,10", "--to", "100,100", "--enlarged"}, false},
    };
    for (const auto& [arguments, warned] : cases) {
        Outcome outcome = runMemtool(arguments);
        EXPECT_EQ(outcome.status, 0) << arguments.front() << " " << arguments.back();
        EXPECT_EQ(outcome.err.find(warning) != std::string::npos, warned)
            << arguments.back() << ": " << outcome.err;
    }
}

TEST(Memtool, SectionAsJsonHoldsTheRowsOfTheCsv) {
    const std::string sheet = std::string(TOLMAR_SAMPLES) + "/5238/523876.mem";  // has gaps
    const std::vector<std::string> line = {"section", sheet, "--from", "40,115", "--to", "120,115"};
    Outcome csv = runMemtool(line);
    std::vector<std::string> withJson = line;
    withJson.push_back("--json");
    Outcome json = runMemtool(withJson);
    // Stop on a failed run before its output is parsed, as parsing text that is not JSON would
    // throw and hide the message of the command.
    ASSERT_EQ(csv.status, 0) << csv.err;
    ASSERT_EQ(json.status, 0) << json.err;

    std::string fromJson = "sample,column,row,distance_m,elevation_m,no_data\n";
    bool someWithoutData = false;
    for (const auto& sample : nlohmann::json::parse(json.out)) {
        char distance[32];
        // The CSV gives distances to two decimals while the JSON holds a number, so it is rounded
        // the same way before the rows are compared as text.
        std::snprintf(distance, sizeof distance, "%.2f", sample["distance_m"].get<double>());
        fromJson += std::to_string(sample["sample"].get<int>()) + "," +
                    std::to_string(sample["column"].get<int>()) + "," +
                    std::to_string(sample["row"].get<int>()) + "," + distance + "," +
                    std::to_string(sample["elevation_m"].get<int>()) + "," +
                    (sample["no_data"].get<bool>() ? "1" : "0") + "\n";
        someWithoutData |= sample["no_data"].get<bool>();
    }
    EXPECT_EQ(fromJson, csv.out);
    // Without this check the test could pass on a line where no_data is 0 throughout, and the flag
    // would go untested.
    EXPECT_TRUE(someWithoutData);  // the line crosses the sheet's lost cells
}

// For every drawing, memtool's picture is the file the viewer's "BMPで保存" writes after the same
// choices in the same dialogs.
TEST(Memtool, RenderWritesWhatTheViewersSaveWritesAfterTheSameDrawing) {
    const std::string sheet = std::string(TOLMAR_SAMPLES) + "/5238/523877.mem";
    // ups brings the dialog to the interval given to memtool. The tint dialog opens at 2 and goes
    // up by 1, so 0 clicks match "2" and 5 clicks match "7". The member pointer lets one loop
    // press a different menu command for each kind.
    const struct {
        const char* kind;
        const char* interval;
        void (viewer::Form1::*command)();
        int ups;  // from the dialog's first value
    } cases[] = {
        {"tint", "2", &viewer::Form1::drowClick, 0},
        {"tint", "7", &viewer::Form1::drowClick, 5},
        {"contour", "40", &viewer::Form1::contourClick, 1},
        {"model", "100", &viewer::Form1::modelClick, 4},
    };
    for (const auto& c : cases) {
        auto folder = fixture::freshFolder(std::string(c.kind) + c.interval);
        ASSERT_EQ(runMemtool({"render", sheet, (folder / "memtool.bmp").string(), "--kind", c.kind,
                              "--interval", c.interval})
                      .status,
                  0);
        fixture::ViewerHarness viewer;
        viewer.open(sheet);
        (viewer.form.*c.command)();
        for (int k = 0; k < c.ups; ++k) {
            viewer.form.form3UpClick();
        }
        viewer.form.form3OkClick();
        // The save asks for a file name and shows a message while savefileClick runs, so both
        // answers have to be queued before the call.
        viewer.window.saveDialogAnswers.push_back((folder / "viewer.bmp").string());
        viewer.window.messageAnswers.push_back(ui::kOk);
        viewer.form.savefileClick();
        // A save that wrote nothing is told apart here from a picture that differs, which the next
        // check is for.
        ASSERT_TRUE(std::filesystem::exists(folder / "viewer.bmp")) << c.kind << c.interval;
        EXPECT_EQ(bytesOf(folder / "memtool.bmp"), bytesOf(folder / "viewer.bmp"))
            << c.kind << " " << c.interval;
    }
}

TEST(Memtool, RenderAsPngKeepsEveryPixel) {
    auto folder = fixture::freshFolder("s");
    auto sheet = hillWithAHole().writeTo(folder / "523877.mem");
    // No --interval is given, and the viewer's dialog below is confirmed without a click up or
    // down, so this also holds memtool's default to the dialog's first value.
    ASSERT_EQ(runMemtool({"render", sheet.string(), (folder / "m.png").string(), "--kind", "model"})
                  .status,
              0);
    fixture::ViewerHarness viewer;
    viewer.open(sheet);
    viewer.form.modelClick();
    viewer.form.form3OkClick();

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (folder / "m.png").c_str()));
    // The format is set between the two read calls: PNG_IMAGE_SIZE works out the buffer from it
    // and from the size found in the file's header, and the second call converts the pixels to it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    const ui::Canvas& map = viewer.form.map();
    // The index below is worked out with the map's width, so a picture of another width would be
    // read out of step.
    ASSERT_EQ(image.width, static_cast<png_uint_32>(map.width()));
    for (int y = 0; y < map.height(); ++y) {
        for (int x = 0; x < map.width(); ++x) {
            // Pixels lie row by row from the top with three bytes each and no padding between
            // rows. In a picture 400 wide, x = 2 and y = 1 would start at (400 + 2) * 3 = 1206.
            std::size_t at = (static_cast<std::size_t>(y) * map.width() + x) * 3;
            ASSERT_EQ(ui::rgb(pixels[at], pixels[at + 1], pixels[at + 2]), map.pixel(x, y))
                << x << "," << y;
        }
    }
}

TEST(Memtool, RenderRefusesBadInputAndWritesNothing) {
    auto folder = fixture::freshFolder("s");
    auto sheet = hillWithAHole().writeTo(folder / "523877.mem");
    fixture::writeBytes(folder / "broken.mem", std::string(300, 'x'));
    // The first two cases fail on the file, with status 1 and its name in the message. The last
    // two are wrong command lines, with status 2 and a message that shows what is accepted: the
    // tint intervals, which end at 10, and an extension that can be written.
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    } cases[] = {
        {{"render", (folder / "broken.mem").string(), (folder / "a.bmp").string(), "--kind",
          "tint"},
         1,
         "broken.mem"},
        {{"render", (folder / "missing.mem").string(), (folder / "a.bmp").string(), "--kind",
          "tint"},
         1,
         "missing.mem"},
        {{"render", sheet.string(), (folder / "a.bmp").string(), "--kind", "tint", "--interval",
          "11"},
         2,
         "1 2 3 4 5 6 7 8 9 10"},
        {{"render", sheet.string(), (folder / "a.jpg").string(), "--kind", "tint"}, 2, ".png"},
    };
    for (const auto& c : cases) {
        Outcome outcome = runMemtool(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
    }
    // Three of the cases share a.bmp, so one look after the loop covers them; a file made by a
    // refused command would still be lying there.
    EXPECT_FALSE(std::filesystem::exists(folder / "a.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "a.jpg"));
}

TEST(Memtool, RenderOfSeveralSheetsFillsAFolder) {
    const std::string samples = TOLMAR_SAMPLES;
    // maps does not exist yet. The "/" put after it below marks it as a folder to be made, and
    // --format picks the pictures' extension, as no file name is given to tell it.
    auto out = fixture::freshFolder("pictures") / "maps";
    Outcome outcome = runMemtool(
        {"render", samples + "/5238", out.string() + "/", "--kind", "tint", "--format", "png"});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(std::filesystem::exists(out / "523877.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "523866.png"));
}

TEST(Memtool, RenderWritesIntoAFolderOnlyWhenTheOutputIsOneAndMatchesExtensionsInAnyCase) {
    const std::string samples = TOLMAR_SAMPLES;
    const std::string sheet = samples + "/5238/523877.mem";
    const auto folder = fixture::freshFolder("render-targets");
    std::filesystem::create_directory(folder / "existing");
    struct Case {
        std::vector<std::string> inputs;
        std::string output;  // under the test's folder
        int status;
        std::string written;  // under the test's folder; empty for nothing
    };
    // A file name is taken for one sheet named on its own. An existing folder needs no "/", a new
    // one does, and a folder of sheets or two sheets given a plain name are refused, so that a
    // mistyped folder does not turn into a file.
    const Case cases[] = {
        {{sheet}, "OUT.PNG", 0, "OUT.PNG"},
        {{sheet}, "Map.Bmp", 0, "Map.Bmp"},
        {{sheet}, "existing", 0, "existing/523877.bmp"},
        {{sheet}, "new/", 0, "new/523877.bmp"},
        {{samples + "/5239"}, "typo", 2, ""},
        {{sheet, samples + "/5338/533806.mem"}, "two.bmp", 2, ""},
        {{samples + "/5239"}, "region/", 0, "region/523960.bmp"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"render"};
        arguments.insert(arguments.end(), c.inputs.begin(), c.inputs.end());
        arguments.push_back((folder / c.output).string() + (c.output.ends_with('/') ? "/" : ""));
        arguments.insert(arguments.end(), {"--kind", "tint"});
        Outcome outcome = runMemtool(arguments);
        EXPECT_EQ(outcome.status, c.status) << c.output << ": " << outcome.err;
        // A refused case must leave nothing under the output's name, and its message must tell how
        // a folder is asked for.
        if (c.written.empty()) {
            EXPECT_FALSE(std::filesystem::exists(folder / c.output)) << c.output;
            EXPECT_NE(outcome.err.find("a name ending in \"/\""), std::string::npos) << outcome.err;
        } else {
            EXPECT_TRUE(std::filesystem::is_regular_file(folder / c.written)) << c.written;
        }
    }
    // The signatures show that the extension chose the format and not just the name: a PNG file
    // has the letters PNG in its second to fourth bytes, and a bitmap starts with BM.
    EXPECT_EQ(bytesOf(folder / "OUT.PNG").substr(1, 3), "PNG");
    EXPECT_EQ(bytesOf(folder / "Map.Bmp").substr(0, 2), "BM");
}

TEST(Memtool, RenderToADashWritesThePictureOnStandardOutput) {
    const std::string sheet = std::string(TOLMAR_SAMPLES) + "/5238/523877.mem";
    const auto folder = fixture::freshFolder("render-dash");
    for (const char* format : {"bmp", "png"}) {
        const std::string file = (folder / (std::string("map.") + format)).string();
        ASSERT_EQ(runMemtool({"render", sheet, file, "--kind", "contour"}).status, 0);
        // "-" has no extension to choose a format by, so --format names it. The real program is
        // run here because its standard output must carry the picture's bytes unchanged, with no
        // other text among them.
        fixture::ProgramRun dash = runMemtoolProgram(
            {"render", sheet, "-", "--kind", "contour", "--format", format}, folder);
        EXPECT_EQ(dash.end.exitStatus, 0) << dash.err;
        EXPECT_EQ(dash.out, bytesOf(file)) << format;
    }
    Outcome several =
        runMemtool({"render", std::string(TOLMAR_SAMPLES) + "/5238", "-", "--kind", "tint"});
    // Several pictures cannot share one stream, so a folder of sheets is refused before a byte is
    // written.
    EXPECT_EQ(several.status, 2);
    EXPECT_EQ(several.out, "");
}

TEST(Memtool, EnlargeWritesWhatNobexWritesByteForByte) {
    const std::string source = std::string(TOLMAR_SAMPLES) + "/5238/523877.mem";
    auto folder = fixture::freshFolder("enlarged");
    Outcome outcome =
        runMemtool({"enlarge", source, "--at", "54,104", (folder / "memtool.mem").string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    // The same release point is given to nobex's own window code, and its file is the reference
    // for memtool's.
    fixture::EnlargerHarness nobex;
    nobex.open(source);
    nobex.enlargeAt(54, 104, folder / "nobex.mem");
    EXPECT_EQ(bytesOf(folder / "memtool.mem"), bytesOf(folder / "nobex.mem"));
    // A header and 200 rows of 1011 bytes each come to 203211 bytes. The size is checked apart
    // from the comparison, which two empty files would pass as well.
    EXPECT_EQ(bytesOf(folder / "memtool.mem").size(), 201u * 1011u);
}

TEST(Memtool, EnlargeRefusesWhatNobexRefuses) {
    auto folder = fixture::freshFolder("enlarged");
    fixture::SheetBuilder towering;  // five-character fields allow 9999.9 m: too high enlarged
    // The fields count tenths of a metre, so "99999" is 9999.9 m, the most that five digits hold.
    towering.field = [](int, int) { return "99999"; };
    auto sheet = towering.writeTo(folder / "high.mem");
    Outcome tooHigh =
        runMemtool({"enlarge", sheet.string(), "--at", "0,0", (folder / "out.mem").string()});
    EXPECT_EQ(tooHigh.status, 1);
    EXPECT_NE(tooHigh.err.find("10000"), std::string::npos) << tooHigh.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.mem"));
    EXPECT_EQ(runMemtool({"enlarge", sheet.string(), "--at", "x,1", "o.mem"}).status, 2);
    // A release is a position on nobex's overview.
    Outcome offTheOverview =
        runMemtool({"enlarge", sheet.string(), "--at", "10,40000", (folder / "out.mem").string()});
    EXPECT_EQ(offTheOverview.status, 2);
    EXPECT_NE(offTheOverview.err.find("each from 0 to 238"), std::string::npos)
        << offTheOverview.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.mem"));
}

TEST(Memtool, SectionPrintsTheSamplesTheWindowDraws) {
    const std::string sheet = std::string(TOLMAR_SAMPLES) + "/5238/523877.mem";
    Outcome outcome =
        runMemtool({"section", sheet, "--from", "10,30", "--to", "390,250", "--nominal-cells"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;

    fixture::ViewerHarness viewer;
    viewer.open(sheet);
    viewer.form.profileClick();
    // Press, move and release have to come in this order to draw the section line. The positions
    // are those given to --from and --to, in pixels of the picture, where two pixels make one
    // cell.
    viewer.form.picture1MouseDown(1, 10, 30);
    viewer.form.picture1MouseMove(1, 390, 250);
    viewer.form.picture1MouseUp(1, 390, 250);
    const viewer::ViewerState& s = viewer.form.state();

    std::istringstream csv(outcome.out);
    std::string line;
    // The header line is read on its own, so that the loop below meets nothing but samples.
    std::getline(csv, line);
    EXPECT_EQ(line, "sample,column,row,distance_m,elevation_m,no_data");
    int samples = 0;
    while (std::getline(csv, line)) {
        int index, column, row, elevation, noData;
        double distance;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d,%d,%d,%lf,%d,%d", &index, &column, &row, &distance,
                              &elevation, &noData),
                  6)
            << line;
        EXPECT_EQ(index, samples);
        EXPECT_EQ(elevation, s.sectionHeights[static_cast<std::size_t>(index)]) << line;
        // Cells without data are negative in the viewer's grid, and the section gives them as 0 m.
        EXPECT_EQ(s.elevation.at(column, row) < 0 ? 0 : s.elevation.at(column, row), elevation);
        ++samples;
    }
    EXPECT_EQ(samples, s.sampleCount);
    // (190, 110) cells apart, 220 samples; the last at cell (194, 124.5 -> 124), 219/220 of
    // the way along 50 x sqrt(190^2 + 110^2) metres.
    EXPECT_EQ(samples, 220);
    // The line starts at cell (5, 15), half of (10, 30). The last sample is at 5 + 190 * 219 / 220
    // = 194.14 and 15 + 110 * 219 / 220 = 124.5, both cut down to whole cells. The full length is
    // 50 * 219.545 = 10977.25 m, and 219/220 of it is 10927.35 m.
    EXPECT_NE(outcome.out.find("\n219,194,124,10927.35,"), std::string::npos) << outcome.out;
}

TEST(Memtool, ConvertWritesASheetTheViewersReadAndNamesItsDatum) {
    auto folder = fixture::freshFolder("dem");
    fixture::DemBuilder dem;  // a DEM10B tile of 1125 x 750, rising to the east
    dem.columns = 1125;
    dem.rows = 750;
    dem.tuples = fixture::surfaceTuples(1125, 750, [](int column, int) { return column * 0.5; });
    // The 5339-45 in the file's name is the sheet code that the output is expected under, as
    // 5339/533945.mem.
    fixture::writeBytes(folder / "in" / "FG-GML-5339-45-DEM10B.xml", dem.bytes());

    Outcome outcome = runMemtool({"convert", (folder / "in").string(), "--out",
                                  (folder / "out").string(), "--name", "東京"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("datum JGD2011"), std::string::npos) << outcome.out;
    auto written = folder / "out" / "5339" / "533945.mem";
    auto sheet = sheet::decodeViewerSheet(sheet::readSheetRecords(written), written.string());
    EXPECT_EQ(sheet->header.placeName, "東京");
    // The west edge in seconds of arc: 139°37′30″ is 502650. It agrees with the code, whose last
    // digit 5 stands for 5 * 7.5′ = 37.5′ east of 139°.
    EXPECT_EQ(sheet->header.westLongitude, (139 * 60 + 37) * 60 + 30);
    // Cell centres lie 2.25" apart, 5.625 source columns of 0.4": column 100's centre is at
    // source column 99.5 x 5.625 - 0.5, half a metre a column.
    EXPECT_NEAR(sheet->elevation.at(100, 100), (99.5 * 5.625 - 0.5) * 0.5, 1.0);

    Outcome nothing =
        runMemtool({"convert", (folder / "out").string(), "--out", (folder / "again").string()});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_NE(nothing.err.find("no elevation model"), std::string::npos);
    EXPECT_EQ(runMemtool({"convert", "x.xml", "--out", "o", "--ten-metre"}).status, 2);
}

// Whatever way an output names an input, the command stops before it reads or writes anything.
TEST(Memtool, AnOutputThatIsAnInputIsRefusedAndTheInputKept) {
    auto folder = fixture::freshFolder("s");
    const auto sheet = hillWithAHole().writeTo(folder / "sheets" / "523877.mem");
    const std::string original = bytesOf(sheet);
    std::filesystem::create_symlink(sheet, folder / "link.mem");
    std::filesystem::create_hard_link(sheet, folder / "hard.mem");
    const auto dotted = folder / "sheets" / ".." / "sheets" / "523877.mem";
    // A sheet may have any name when it is named on its own, a picture's among them.
    const auto pictureNamed = hillWithAHole().writeTo(folder / "sheet.png");
    std::filesystem::create_directories(folder / "pictures");
    // With folders given, the clash is in a file name that memtool works out itself: the picture
    // of 523877.mem would go to pictures/523877.bmp, which leads back to the sheet. The hard link
    // under converted does the same for convert.
    std::filesystem::create_symlink(sheet, folder / "pictures" / "523877.bmp");
    fixture::DemBuilder dem;
    dem.columns = 1125;
    dem.rows = 750;
    dem.tuples = fixture::surfaceTuples(1125, 750, [](int column, int) { return column * 0.5; });
    const auto xml = folder / "dem" / "FG-GML-5339-45-DEM10B.xml";
    fixture::writeBytes(xml, dem.bytes());
    std::filesystem::create_directories(folder / "converted" / "5339");
    std::filesystem::create_hard_link(xml, folder / "converted" / "5339" / "533945.mem");

    // input and output are the spellings that the message has to show. In the fourth case one is a
    // symbolic link and the other a hard link, so neither comparing names nor resolving links
    // shows that they are one file; the file's own identity has to be compared.
    const struct {
        std::vector<std::string> arguments;
        std::filesystem::path input, output;
    } cases[] = {
        {{"enlarge", sheet, sheet, "--at", "10,10"}, sheet, sheet},
        {{"enlarge", sheet, dotted, "--at", "10,10"}, sheet, dotted},
        {{"enlarge", sheet, folder / "link.mem", "--at", "10,10"}, sheet, folder / "link.mem"},
        {{"enlarge", folder / "link.mem", folder / "hard.mem", "--at", "10,10"},
         folder / "link.mem",
         folder / "hard.mem"},
        {{"render", pictureNamed, pictureNamed, "--kind", "tint"}, pictureNamed, pictureNamed},
        {{"render", folder / "sheets", folder / "pictures", "--kind", "tint"},
         sheet,
         folder / "pictures" / "523877.bmp"},
        {{"convert", folder / "dem", "--out", folder / "converted"},
         xml,
         folder / "converted" / "5339" / "533945.mem"},
    };
    for (const auto& c : cases) {
        const std::string before = bytesOf(c.input);
        Outcome outcome = runMemtool(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments[0] << " " << c.output << "\n" << outcome.err;
        EXPECT_NE(outcome.err.find(c.input.string()), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find(c.output.string()), std::string::npos) << outcome.err;
        EXPECT_EQ(bytesOf(c.input), before) << c.output;
    }
    EXPECT_EQ(bytesOf(sheet), original);
    // The links themselves must survive too. Replacing link.mem with a new file would leave no
    // symbolic link, and replacing hard.mem would bring the count of 2 down to 1.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.mem"));
    EXPECT_EQ(std::filesystem::hard_link_count(sheet), 2u);
}

TEST(Memtool, NumbersThatAreNotFiniteAreUsageErrors) {
    auto sheet = hillWithAHole().writeTo(fixture::freshFolder("s") / "523877.mem");
    // Common number parsers accept nan and inf as floating-point values, so these have to be
    // turned away on purpose. They are tried in either coordinate, with both signs of infinity,
    // and in three commands.
    const std::vector<std::string> cases[] = {
        {"section", sheet, "--from", "nan,5", "--to", "10,20"},
        {"section", sheet, "--from", "5,5", "--to", "inf,20"},
        {"section", sheet, "--from", "5,-inf", "--to", "10,20"},
        {"enlarge", sheet, "o.mem", "--at", "nan,1"},
        {"convert", "x.xml", "--out", "o", "--ten-metre", "--at", "nan,nan"},
    };
    for (const auto& arguments : cases) {
        Outcome outcome = runMemtool(arguments);
        EXPECT_EQ(outcome.status, 2) << arguments[2] << " " << outcome.err;
        EXPECT_NE(outcome.err.find("wants X,Y"), std::string::npos) << outcome.err;
    }
}

// Whatever escapes every command ends in a message and exit 1, never an abort: both programs
// run their commands through this.
TEST(Memtool, AFailureNoCommandCatchesEndsWithItsReason) {
    std::ostringstream err;
    EXPECT_EQ(
        memtool::withLastResort([]() -> int { throw std::runtime_error("out of luck"); }, err), 1);
    EXPECT_EQ(err.str(), "memtool: out of luck\n");
}

// The real program, as nobody allowed no process beyond itself: no worker thread can start. The
// batch says so and is done all the same, as one job would do it.
TEST(Memtool, WorkersThatCannotStartAreToldOfAndTheWorkIsDoneAllTheSame) {
    const std::string samples = std::string(TOLMAR_SAMPLES) + "/5238";
    auto folder = fixture::freshFolder("s");
    // The program runs as nobody below, who could not otherwise make the maps folder in a folder
    // owned by the test's user.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    const std::vector<std::string> commands[] = {
        {"info", samples},
        {"render", samples, (folder / "maps").string() + "/", "--kind", "contour"},
    };
    // The command is taken by value because the loop changes it: first it gets --jobs 4, then the
    // 4 becomes 1 and render gets another folder for the run to compare with.
    for (std::vector<std::string> command : commands) {
        command.insert(command.end(), {"--jobs", "4"});
        fixture::ProgramRun run = runMemtoolProgram(command, folder, [] {
            // The leak checker of a sanitized build needs a process of its own at exit, which
            // this limit refuses; the program's own work is what is watched here.
            const char* options = std::getenv("ASAN_OPTIONS");
            // Options already set are kept, and a colon is put between them and the new one: "a=1"
            // becomes "a=1:detect_leaks=0", and with nothing set the result is just
            // "detect_leaks=0".
            const std::string withoutLeaks =
                std::string(options ? options : "") + (options ? ":" : "") + "detect_leaks=0";
            setenv("ASAN_OPTIONS", withoutLeaks.c_str(), 1);
            fixture::becomeNobody();
            // The limit counts the threads of a user and does not hold root back, hence the change
            // of user before it. The program itself uses up the one that is allowed, so each
            // attempt to start a worker fails.
            const rlimit oneProcess = {1, 1};
            setrlimit(RLIMIT_NPROC, &oneProcess);
        });
        EXPECT_EQ(run.end.exitStatus, 0) << command[0] << ": " << run.end.describe() << run.err;
        // The match stops at the bracket, since the system's reason that follows can be worded
        // differently.
        EXPECT_TRUE(
            run.err.starts_with("memtool: warning: only 0 of 4 worker threads could be "
                                "started ("))
            << run.err;
        command.back() = "1";
        if (command[0] == "render") {
            command[2] = (folder / "one").string() + "/";
        }
        Outcome one = runMemtool(command);
        EXPECT_EQ(run.out, one.out) << command[0];
        if (command[0] == "render") {
            for (const char* code : {"523866", "523867", "523876", "523877"}) {
                const std::string picture = std::string(code) + ".bmp";
                EXPECT_EQ(bytesOf(folder / "maps" / picture), bytesOf(folder / "one" / picture))
                    << picture;
            }
        }
    }
}

// Sheets worked on at once say what they have to say in the order of the sheets, as one job
// does, and of two sheets of one name the later one's picture is the one that stays.
TEST(Memtool, ABatchOnEveryCoreSaysAndWritesWhatOneJobDoes) {
    auto folder = fixture::freshFolder("s");
    fixture::SheetBuilder builder = hillWithAHole();
    // Of the 24 sheets, 3, 10 and 17 are cut, 5, 12 and 19 are no sheets, and the others are
    // whole. Names below 10 get a leading zero so that the order of the names is the order of the
    // numbers.
    for (int k = 0; k < 24; ++k) {
        const std::string name = (k < 10 ? "0" : "") + std::to_string(k) + ".mem";
        if (k % 7 == 3) {
            fixture::writeBytes(folder / "a" / name, cutInItsLastRecord(builder));
        } else if (k % 7 == 5) {
            fixture::writeBytes(folder / "a" / name, "not a sheet\r\n");
        } else {
            builder.writeTo(folder / "a" / name);
        }
    }
    // Another surface for the second 00.mem, so that the two pictures of that name differ and it
    // can be told which one stayed.
    builder.field = [](int column, int row) { return fixture::tenths(10 * column + row); };
    builder.writeTo(folder / "b" / "00.mem");
    const std::string a = (folder / "a").string(), b = (folder / "b").string();
    for (const char* jobs : {"1", "8"}) {
        const auto maps = folder / (std::string("maps") + jobs);
        Outcome render =
            runMemtool({"render", a, b, maps.string() + "/", "--kind", "tint", "--jobs", jobs});
        EXPECT_EQ(render.status, 1) << jobs;
        Outcome info = runMemtool({"info", a, b, "--jobs", jobs});
        EXPECT_EQ(info.status, 1) << jobs;
        // The comparison needs a std::string, as two char pointers would be compared by address.
        // The round with one job has already filled maps1 by now; it is run again to have its
        // messages at hand.
        if (jobs == std::string("8")) {
            Outcome oneRender = runMemtool({"render", a, b, (folder / "maps1").string() + "/",
                                            "--kind", "tint", "--jobs", "1"});
            EXPECT_EQ(render.err, oneRender.err);
            Outcome oneInfo = runMemtool({"info", a, b, "--jobs", "1"});
            EXPECT_EQ(info.out, oneInfo.out);
            EXPECT_EQ(info.err, oneInfo.err);
            for (const auto& entry : std::filesystem::directory_iterator(folder / "maps1")) {
                EXPECT_EQ(bytesOf(entry.path()), bytesOf(maps / entry.path().filename()))
                    << entry.path();
            }
        }
    }
    // The warnings and failures of the cut and broken sheets, in their order.
    Outcome render = runMemtool({"render", a, b, (folder / "m").string() + "/", "--kind", "tint"});
    std::size_t cut3 = render.err.find("03.mem: short records");
    std::size_t broken5 = render.err.find("05.mem: ");
    std::size_t cut10 = render.err.find("10.mem: short records");
    // find gives npos, the largest value there is, for a text that is missing. As cut10 must be
    // found and the other two must come before it, the chain also proves that those were found.
    EXPECT_TRUE(cut3 < broken5 && broken5 < cut10 && cut10 != std::string::npos) << render.err;
    // b/00.mem comes after a/00.mem and its picture stays.
    runMemtool({"render", b + "/00.mem", (folder / "b.bmp").string(), "--kind", "tint"});
    // The later sheet drawn on its own is the reference for the picture that both sheets of that
    // name were to write.
    EXPECT_EQ(bytesOf(folder / "m" / "00.bmp"), bytesOf(folder / "b.bmp"));
}

TEST(Memtool, AFolderWithoutSheetsIsAFaultAndNothingIsMade) {
    auto folder = fixture::freshFolder("s");
    std::filesystem::create_directories(folder / "empty" / "sub");
    // A file of another kind and an empty folder inside show that it is the lack of sheets that
    // counts, not the folder being empty.
    fixture::writeBytes(folder / "empty" / "notes.txt", "no sheets here\n");
    const auto empty = (folder / "empty").string();
    const std::vector<std::string> cases[] = {
        {"info", empty},
        {"info", "--json", empty},
        {"render", empty, (folder / "out.bmp").string(), "--kind", "tint"},
        {"render", empty, (folder / "maps").string(), "--kind", "tint"},
    };
    for (const auto& arguments : cases) {
        Outcome outcome = runMemtool(arguments);
        EXPECT_EQ(outcome.status, 1) << arguments[0] << " " << outcome.err;
        // The complete text is compared, so render must stop at this message and not go on to
        // complain about its output.
        EXPECT_EQ(outcome.err, "memtool: no sheets in " + empty + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "out.bmp"));
    EXPECT_FALSE(std::filesystem::exists(folder / "maps"));
}

// A folder walk passes over entries it cannot follow, says so, and goes on with the rest.
TEST(Memtool, EntriesAFolderWalkCannotFollowArePassedOver) {
    auto folder = fixture::freshFolder("s");
    auto sheets = folder / "sheets";
    hillWithAHole().writeTo(sheets / "523877.mem");
    // The target is relative to the link's own folder, so the link points at itself and cannot be
    // resolved.
    std::filesystem::create_symlink("loop.mem", sheets / "loop.mem");
    std::filesystem::create_directories(folder / "locked");
    hillWithAHole().writeTo(folder / "locked" / "523878.mem");
    // The sheet inside is whole and the link to it is sound. What stops the walk is that this
    // folder is open to its owner alone, while the program runs as nobody.
    std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_all);
    std::filesystem::create_symlink(folder / "locked" / "523878.mem", sheets / "locked.mem");
    std::filesystem::create_directories(folder / "maps");
    // Open to everyone, so that render does not fail on its output and hide what is tested here.
    std::filesystem::permissions(folder / "maps", std::filesystem::perms::all);
    for (const char* command : {"info", "render"}) {
        std::vector<std::string> arguments = {command, sheets.string()};
        if (std::string(command) == "render") {
            arguments.insert(arguments.end(), {(folder / "maps").string(), "--kind", "tint"});
        }
        // As nobody, for whom the locked folder is closed.
        fixture::ProgramRun run = runMemtoolProgram(arguments, folder, fixture::becomeNobody);
        // Passing over an entry still counts as a failure in the exit status, even though the good
        // sheet is dealt with.
        EXPECT_EQ(run.end.exitStatus, 1) << command << " " << run.end.describe() << run.err;
        EXPECT_NE(run.err.find((sheets / "loop.mem").string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find((sheets / "locked.mem").string()), std::string::npos) << run.err;
        if (std::string(command) == "info") {
            EXPECT_NE(run.out.find("523877.mem"), std::string::npos) << run.out;
        }
    }
}

TEST(Memtool, ShortRecordsAreReportedAndWarnedOf) {
    auto folder = fixture::freshFolder("s");
    fixture::SheetBuilder builder = hillWithAHole();
    const auto cut = folder / "cut.mem";
    // The cut sheet is written before the builder's field is replaced below, so it still has the
    // hill's heights.
    fixture::writeBytes(cut, cutInItsLastRecord(builder));
    builder.field = [](int column, int row) {
        return row == 7 && column > 150 ? std::string() : fixture::tenths(1005);
    };
    const auto fewer = builder.writeTo(folder / "fewer.mem");

    Outcome text = runMemtool({"info", cut.string(), fewer.string()});
    // Short records are no failure: the status stays 0, and info tells of them in its normal
    // output and not as a warning.
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("short records 1 (line 201); their missing cells read as 0 m"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("short records 1 (line 8); their missing cells read as 0 m"),
              std::string::npos)
        << text.out;
    Outcome json = runMemtool({"info", "--json", cut.string(), fewer.string()});
    auto parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed[0]["shortRecordLines"], nlohmann::json::array({201}));
    EXPECT_EQ(parsed[1]["shortRecordLines"], nlohmann::json::array({8}));
    Outcome whole = runMemtool({"info", "--json", std::string(TOLMAR_SAMPLES) + "/5238"});
    for (const auto& info : nlohmann::json::parse(whole.out)) {
        // A sheet in order has an empty array here and not a missing key, so a reader of the JSON
        // can rely on the field.
        EXPECT_EQ(info["shortRecordLines"], nlohmann::json::array());
    }

    const std::string warning = "memtool: warning: " + fewer.string() +
                                ": short records 1 (line 8); their missing cells read as 0 m\n";
    const std::vector<std::string> commands[] = {
        {"render", fewer, (folder / "m.bmp").string(), "--kind", "tint"},
        {"section", fewer, "--from", "0,0", "--to", "10,10"},
        {"enlarge", fewer, (folder / "e.mem").string(), "--at", "10,10"},
    };
    for (const auto& arguments : commands) {
        Outcome outcome = runMemtool(arguments);
        EXPECT_EQ(outcome.status, 0) << arguments[0] << outcome.err;
        // The warning has to be the whole of the error output, given once and in the same words by
        // the three commands.
        EXPECT_EQ(outcome.err, warning) << arguments[0];
    }
}
