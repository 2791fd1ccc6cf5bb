#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "memtool/Cli.h"
#include "support/ChildProcess.h"
#include "support/CutFileReading.h"
#include "support/MemtoolInProcess.h"
#include "support/MouseScript.h"
#include "support/PlanDrawing.h"
#include "support/SheetFixture.h"
#include "support/ViewerHarness.h"

namespace {

const std::filesystem::path kSheet = std::filesystem::path(TOLMAR_SAMPLES) / "5238/523877.mem";

using Outcome = fixture::MemtoolOutcome;
using fixture::runMemtool;

using fixture::bytesOf;

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Pages of a PDF as poppler counts them.
int pdfPages(const std::filesystem::path& pdf, const std::filesystem::path& scratch) {
    fixture::ProgramRun run = fixture::runProgram({"/usr/bin/pdfinfo", pdf.string()}, scratch);
    EXPECT_EQ(run.end.exitStatus, 0) << run.err;
    std::size_t at = run.out.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(run.out.substr(at + 6));
}

// The words of a PDF as poppler's pdftotext reads them.
std::string pdfText(const std::filesystem::path& pdf, const std::filesystem::path& scratch) {
    fixture::ProgramRun run =
        fixture::runProgram({"/usr/bin/pdftotext", pdf.string(), "-"}, scratch);
    EXPECT_EQ(run.end.exitStatus, 0) << run.err;
    return run.out;
}

TEST(ModelCommand, writesALayerFileEachTheOverviewAndAPageALayer) {
    std::filesystem::path folder = fixture::freshFolder("model-cut");
    fixture::ProgramRun run = fixture::runProgram(
        {MEMTOOL_PROGRAM, "model", kSheet.string(), (folder / "cut").string(), "--interval", "100"},
        folder);
    ASSERT_EQ(run.end.exitStatus, 0) << run.err;
    std::vector<std::string> expected;
    for (int k = 1; k <= 14; ++k) {
        expected.push_back("523877_" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ".svg");
    }
    expected.push_back("523877_layers.pdf");
    expected.push_back("523877_overview.svg");
    EXPECT_EQ(namesIn(folder / "cut"), expected);
    // The drawing's own count: 御殿場 runs from 117 to 1414 m. On its side, a page of A4 takes
    // the sheet's 11.37 x 9.24 km at 1:52000, with cards as thick as 100 m are there.
    EXPECT_NE(run.out.find("14 layers, model height 26.9 mm"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("interval 100 m, scale 1:52000, board 1.92 mm\n"
                           "size 218.6 x 177.8 mm (cells of 56.85 x 46.22 m)\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("layer 14 from 1400 m: pieces "), std::string::npos);
    // The top layer's one piece is a sliver that takes no label at all, and the report says so,
    // so that it is marked by hand; the layer below takes its number where the label does not fit.
    EXPECT_NE(run.out.find("(island 2.9 mm2 at 88.5,104.9 mm); no room for any label, not even the "
                           "layer number\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(fixture::readCutSvg(bytesOf(folder / "cut/523877_14.svg"))
                    .layers.at("label")
                    .texts.empty());
    EXPECT_NE(run.out.find("layer 13 from 1300 m: pieces 2, holes 1; no room for the label, the "
                           "layer number only where it fits\n"),
              std::string::npos);
    const std::vector<fixture::SvgText> numbers =
        fixture::readCutSvg(bytesOf(folder / "cut/523877_13.svg")).layers.at("label").texts;
    EXPECT_FALSE(numbers.empty());
    for (const fixture::SvgText& text : numbers) {
        EXPECT_EQ(text.text, "13");
    }
    EXPECT_EQ(pdfPages(folder / "cut/523877_layers.pdf", folder), 14);
    // The words of the overview and the PDF in English, as memtool speaks, or in Japanese.
    EXPECT_NE(bytesOf(folder / "cut/523877_overview.svg").find("100m interval, 14 layers  1:52000"),
              std::string::npos);
    std::string words = pdfText(folder / "cut/523877_layers.pdf", folder);
    EXPECT_NE(words.find("100m interval, 14 layers"), std::string::npos) << words;
    EXPECT_NE(words.find("scale 1:52000"), std::string::npos) << words;
    run = fixture::runProgram({MEMTOOL_PROGRAM, "model", kSheet.string(), (folder / "ja").string(),
                               "--interval", "100", "--lang", "ja"},
                              folder);
    ASSERT_EQ(run.end.exitStatus, 0) << run.err;
    EXPECT_NE(bytesOf(folder / "ja/523877_overview.svg").find("100ｍ間隔14枚必要です  1:52000"),
              std::string::npos);
    words = pdfText(folder / "ja/523877_layers.pdf", folder);
    EXPECT_NE(words.find("100ｍ間隔14枚必要です"), std::string::npos) << words;
    EXPECT_NE(words.find("縮尺1:52000"), std::string::npos) << words;
}

// memtool lists the commands it hands to memtool-draw as memtool-draw lists them, which loads
// cairo for the drawings where memtool does not.
TEST(ModelCommand, memtoolListsItAsTheProgramThatRunsIt) {
    std::filesystem::path folder = fixture::freshFolder("model-help");
    const std::string model =
        (std::filesystem::path(MEMTOOL_PROGRAM).parent_path() / "memtool-draw").string();
    fixture::ProgramRun listed = fixture::runProgram({MEMTOOL_PROGRAM, "--help"}, folder);
    fixture::ProgramRun byModel = fixture::runProgram({model, "--help"}, folder);
    ASSERT_EQ(listed.end.exitStatus, 0) << listed.err;
    auto commands = [](const std::string& help) { return help.substr(help.find("Subcommands:")); };
    EXPECT_EQ(commands(listed.out), commands(byModel.out));
    for (const auto& [command, option] : {std::pair{"model", "--min-area"},
                                          {"page", "--paper"},
                                          {"block", "--view"},
                                          {"geomap", "--structure-contours"}}) {
        fixture::ProgramRun options =
            fixture::runProgram({MEMTOOL_PROGRAM, command, "--help"}, folder);
        EXPECT_EQ(options.end.exitStatus, 0) << command << options.err;
        EXPECT_NE(options.out.find(option), std::string::npos) << options.out;
    }
}

TEST(ModelCommand, theBoardAndScaleGiveTheIntervalAndTileLargePages) {
    std::filesystem::path folder = fixture::freshFolder("model-board");
    // 1.5 mm card at 1:25000, twice exaggerated: 18.75 m, drawn as 19 m layers; the plan of
    // 454.8 x 369.8 mm takes three by two upright A4 pages a layer.
    Outcome run = runMemtool({"model", kSheet.string(), folder.string(), "--board", "1.5",
                              "--scale", "1:25000", "--exaggeration", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("interval 18.75 m from board x scale / exaggeration, rounded to 19 m"),
              std::string::npos)
        << run.out;
    std::size_t at = run.out.find(" layers, model height");
    ASSERT_NE(at, std::string::npos);
    int layers = std::stoi(run.out.substr(run.out.rfind('\n', at) + 1));
    EXPECT_EQ(layers, 1414 / 19 - 117 / 19 + 1);
    EXPECT_EQ(pdfPages(folder / "523877_layers.pdf", folder), 6 * layers);
    EXPECT_NE(bytesOf(folder / "523877_01.svg").find("width=\"454.761mm\" height=\"369.781mm\""),
              std::string::npos);
}

// Every page of the printed templates keeps margins of 10 mm and carries the check square and the
// scale, so that a print made to fit the page is noticed, on a model tiled over many pages.
TEST(ModelCommand, everyPageOfThePdfKeepsItsMarginsAndSaysItsScale) {
    std::filesystem::path folder = fixture::freshFolder("model-pages");
    Outcome run = runMemtool(
        {"model", kSheet.string(), folder.string(), "--interval", "100", "--scale", "1:25000"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::filesystem::path pdf = folder / "523877_layers.pdf";
    const int pages = pdfPages(pdf, folder);
    EXPECT_EQ(pages, 6 * 14);
    std::istringstream words(pdfText(pdf, folder));
    int said = 0;
    for (std::string page; std::getline(words, page, '\f');) {
        said += page.find("scale 1:25000 — if the square on the left is not 10 mm across") !=
                        std::string::npos
                    ? 1
                    : 0;
    }
    EXPECT_EQ(said, pages);
    // Drawn at 20 dots an inch in grey: the outer 7 dots (8.9 mm) of every page are white.
    fixture::ProgramRun drawn = fixture::runProgram(
        {"/usr/bin/pdftoppm", "-gray", "-r", "20", pdf.string(), (folder / "page").string()},
        folder);
    ASSERT_EQ(drawn.end.exitStatus, 0) << drawn.err;
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".pgm") {
            continue;
        }
        std::istringstream pgm(bytesOf(entry.path()));
        std::string magic;
        int w = 0, h = 0, white = 0;
        pgm >> magic >> w >> h >> white;
        pgm.get();
        const std::string dots((std::istreambuf_iterator<char>(pgm)), {});
        ASSERT_EQ(magic, "P5");
        ASSERT_EQ(dots.size(), static_cast<std::size_t>(w) * h);
        int inked = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool margin = x < 7 || y < 7 || x >= w - 7 || y >= h - 7;
                inked += margin && static_cast<unsigned char>(dots[y * w + x]) != white ? 1 : 0;
            }
        }
        EXPECT_EQ(inked, 0) << entry.path().filename();
        ++checked;
    }
    EXPECT_EQ(checked, pages);
}

// Packed on boards, the report names each board file's pieces and their layers, every piece of
// every layer on one board.
TEST(ModelCommand, theReportListsWhatEachBoardHolds) {
    std::filesystem::path folder = fixture::freshFolder("model-boards");
    fixture::ProgramRun run =
        fixture::runProgram({MEMTOOL_PROGRAM, "model", kSheet.string(), (folder / "cut").string(),
                             "--interval", "100", "--bed", "300x200"},
                            folder);
    ASSERT_EQ(run.end.exitStatus, 0) << run.err;
    std::istringstream lines(run.out);
    int layerPieces = 0, boardPieces = 0, boards = 0;
    for (std::string line; std::getline(lines, line);) {
        int number = 0, pieces = 0;
        if (std::sscanf(line.c_str(), "layer %d from %*d m: pieces %d", &number, &pieces) == 2) {
            layerPieces += pieces;
        } else if (std::sscanf(line.c_str(), "board %d: %d piece", &number, &pieces) == 2) {
            EXPECT_EQ(number, ++boards);
            boardPieces += pieces;
        }
    }
    EXPECT_EQ(boardPieces, layerPieces);
    std::vector<std::string> files;
    for (int b = 1; b <= boards; ++b) {
        files.push_back("523877_board_0" + std::to_string(b) + ".svg");
    }
    files.push_back("523877_layers.pdf");
    files.push_back("523877_overview.svg");
    EXPECT_EQ(namesIn(folder / "cut"), files);
    // A board of one layer's pieces says so.
    EXPECT_NE(run.out.find("board 8: 1 piece of layer 8\n"), std::string::npos) << run.out;
}

TEST(ModelCommand, writesTheSolidAsBinaryStl) {
    std::filesystem::path folder = fixture::freshFolder("model-stl");
    for (bool smooth : {false, true}) {
        std::vector<std::string> arguments = {
            "model", kSheet.string(), "--interval", "100", "--stl", (folder / "m.stl").string()};
        if (smooth) {
            arguments.push_back("--smooth");
        }
        Outcome run = runMemtool(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        std::string bytes = bytesOf(folder / "m.stl");
        ASSERT_GE(bytes.size(), 84u);
        std::uint32_t count;
        std::memcpy(&count, bytes.data() + 80, 4);
        EXPECT_EQ(bytes.size(), 84 + 50 * static_cast<std::size_t>(count));
        EXPECT_NE(run.out.find(std::to_string(count) + " triangles"), std::string::npos);
        EXPECT_NE(bytes.substr(0, 5), "solid");  // which readers take for the text format
    }
}

TEST(ModelCommand, refusesWhatCannotBeMadeWithAClearMessage) {
    std::filesystem::path folder = fixture::freshFolder("model-wrong");
    struct Wrong {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    const std::vector<Wrong> cases = {
        {{kSheet.string(), (folder / "a").string()},
         memtool::kUsage,
         "memtool: give the layer interval with --interval, or the board with --board"},
        {{kSheet.string(), "--interval", "100"},
         memtool::kUsage,
         "memtool: give OUT_DIR for the cut files, --stl for a solid, or both"},
        {{kSheet.string(), (folder / "a").string(), "--interval", "100", "--scale", "1:x"},
         memtool::kUsage,
         "memtool: --scale wants 1:N with a whole N from 1 to 10000000, not '1:x'"},
        {{kSheet.string(), (folder / "a").string(), "--interval", "100", "--board", "2",
          "--exaggeration", "2"},
         memtool::kUsage,
         "memtool: give two of --interval, --board and --exaggeration, not all three"},
        {{kSheet.string(), (folder / "a").string(), "--board", "0.2", "--scale", "1:1000"},
         memtool::kUsage,
         "memtool: the board, scale and exaggeration give an interval of 0.2 m; it must be "
         "from 1 to 32767 m"},
        {{kSheet.string(), "--interval", "100", "--stl", kSheet.string()},
         memtool::kUsage,
         "memtool: "},
        {{(folder / "missing.mem").string(), (folder / "a").string(), "--interval", "100"},
         memtool::kBadInput,
         "memtool: " + (folder / "missing.mem").string()},
    };
    for (const Wrong& wrong : cases) {
        std::vector<std::string> arguments = {"model"};
        arguments.insert(arguments.end(), wrong.arguments.begin(), wrong.arguments.end());
        Outcome run = runMemtool(arguments);
        EXPECT_EQ(run.status, wrong.status) << run.err;
        EXPECT_EQ(run.err.rfind(wrong.message, 0), 0u) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "a"));
    EXPECT_EQ(bytesOf(kSheet).size(), 201u * 1011u);  // the sheet named as the solid is untouched
}

// A high sheet at a small interval would hold thousands of cards in memory at once: the number is
// refused before any is made, and the real program stays within a modest memory limit.
TEST(ModelCommand, tooManyLayersAreRefusedBeforeTheyFillMemory) {
    std::filesystem::path folder = fixture::freshFolder("model-many");
    fixture::SheetBuilder tall;
    tall.field = [](int column, int row) { return fixture::tenths(200 * (column + row)); };
    // Named by its code, so that its whole metres do not make it an enlarged sheet of no place.
    tall.writeTo(folder / "523877.mem");  // 40 m to 8000 m
    fixture::ProgramRun run = fixture::runProgram(
        {MEMTOOL_PROGRAM, "model", (folder / "523877.mem").string(), (folder / "cut").string(),
         "--interval", "1", "--stl", (folder / "tall.stl").string()},
        folder, [] {
#ifndef __SANITIZE_ADDRESS__  // whose shadow memory alone takes more address space
            rlimit limit{256u << 20, 256u << 20};
            setrlimit(RLIMIT_AS, &limit);
#endif
        });
    EXPECT_EQ(run.end.exitStatus, memtool::kUsage) << run.end.describe() << run.err;
    EXPECT_EQ(run.err,
              "memtool: an interval of 1 m gives 7961 layers on this sheet; at most 500 are "
              "made, so choose an interval of at least 16 m\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "cut"));
    EXPECT_FALSE(std::filesystem::exists(folder / "tall.stl"));
}

// Sheets no one models but anyone may have: cells alternating between 0 and 9999 m, and noise.
// Whatever the options, the real program stays within a modest memory limit and its report
// stays short; what is too much to cut is refused as such.
TEST(ModelCommand, AnyLegalSheetAndOptionsStayWithinBoundedWork) {
    const std::filesystem::path folder = fixture::freshFolder("model-bounded");
    fixture::SheetBuilder checker;
    checker.field = [](int column, int row) { return (column + row) % 2 ? "99990" : "00000"; };
    // Each named by its code in a folder of its own, as a sheet of known place is.
    std::filesystem::create_directories(folder / "checker");
    std::filesystem::create_directories(folder / "noise");
    checker.writeTo(folder / "checker/523877.mem");
    fixture::SheetBuilder noise;
    noise.field = [](int column, int row) {
        std::uint32_t h = static_cast<std::uint32_t>(column) * 73856093u ^
                          static_cast<std::uint32_t>(row) * 19349663u;
        h = (h ^ (h >> 13)) * 0x5bd1e995u;
        return fixture::tenths(static_cast<int>((h ^ (h >> 15)) % 99991));
    };
    noise.writeTo(folder / "noise/523877.mem");
    // 500 layers of 20,000 islands each; the sanitizers' allocator, slow for so many, gets 50.
#ifdef __SANITIZE_ADDRESS__
    const std::string fine = "200", layers = "50";
#else
    const std::string fine = "20", layers = "500";
#endif
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string said;  // the start of the report or of the message
    };
    const Case cases[] = {
        {{"checker/523877.mem", "--interval", fine}, 0, "523877 御殿場\ninterval " + fine + " m"},
        {{"checker/523877.mem", "--interval", fine, "--min-area", "0"},
         memtool::kUsage,
         "memtool: an interval of " + fine +
             " m gives cut outlines of more than 1000000 corners on this sheet (passed at layer "
             "14 of " +
             layers +
             "), too large for the cut files: choose a larger interval, or a larger "
             "--min-area\n"},
        {{"noise/523877.mem", "--interval", "20"},
         memtool::kUsage,
         "memtool: an interval of 20 m gives"},
        {{"checker/523877.mem", "--interval", "100", "--scale", "1:1"},
         memtool::kUsage,
         "memtool: at 1:1 the printable templates take "},
        {{"checker/523877.mem", "--interval", "1000", "--scale", "1:2000"},
         memtool::kUsage,
         "memtool: at 1:2000 the printable templates take 5400 pages (540 a layer); at most 1000 "
         "are made, so choose 1:4722 or a smaller scale\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> command = {MEMTOOL_PROGRAM, "model"};
        for (const std::string& option : c.options) {
            command.push_back(option.ends_with(".mem") ? (folder / option).string() : option);
        }
        command.push_back((folder / "cut").string());
        fixture::ProgramRun run = fixture::runProgram(command, folder, [] {
#ifndef __SANITIZE_ADDRESS__  // whose shadow memory alone takes more address space
            rlimit limit{256u << 20, 256u << 20};
            setrlimit(RLIMIT_AS, &limit);
#endif
        });
        EXPECT_EQ(run.end.exitStatus, c.status) << run.end.describe() << run.err;
        EXPECT_EQ((c.status == 0 ? run.out : run.err).rfind(c.said, 0), 0u) << run.out << run.err;
        // A line a layer, each naming a few of the islands left out and counting the others.
        EXPECT_LT(run.out.size(), 200'000u);
        if (c.status == 0) {
            EXPECT_NE(run.out.find("layer 2 from " + fine +
                                   " m: pieces 0, holes 0; left out: islands 20000, holes 0 "
                                   "(island 1.0 mm2 at 1.1,0.9 mm; "),
                      std::string::npos);
            EXPECT_NE(run.out.find("; and 19995 more)\n"), std::string::npos);
        } else {
            EXPECT_FALSE(std::filesystem::exists(folder / "cut"));
        }
        std::filesystem::remove_all(folder / "cut");
    }
}

// A sheet that happens to bear the name of one of the files is not written over.
TEST(ModelCommand, aCutFileThatWouldReplaceTheSheetIsRefused) {
    std::filesystem::path folder = fixture::freshFolder("model-over");
    std::filesystem::copy_file(kSheet, folder / "523877_overview.svg");
    Outcome run = runMemtool(
        {"model", (folder / "523877_overview.svg").string(), folder.string(), "--interval", "100"});
    EXPECT_EQ(run.status, memtool::kUsage);
    EXPECT_NE(run.err.find((folder / "523877_overview.svg").string()), std::string::npos)
        << run.err;
    EXPECT_EQ(bytesOf(folder / "523877_overview.svg"), bytesOf(kSheet));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"523877_overview.svg"});
}

// The window's entry writes the very files memtool writes for the drawing on the map.
TEST(CutFilesSave, writesTheDrawnIntervalsFilesIntoTheChosenFolder) {
    std::filesystem::path folder = fixture::freshFolder("model-window");
    fixture::ViewerHarness viewer;
    viewer.open(kSheet);
    EXPECT_FALSE(viewer.window.enabled("cutsave"));
    fixture::drawAtInterval(viewer, &viewer::Form1::modelClick, 150);
    EXPECT_TRUE(viewer.window.enabled("cutsave"));

    viewer.window.folderDialogAnswers = {std::nullopt, (folder / "window").string()};
    viewer.form.cutsaveClick();  // cancelled: nothing written
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    viewer.form.cutsaveClick();
    EXPECT_EQ(viewer.window.folderDialogsShown.back().InitDir, kSheet.parent_path().string());
    EXPECT_EQ(viewer.window.messages.back().text,
              "10枚の型紙を" + (folder / "window").string() + "に保存しました");

    // The window speaks Japanese here, as the files it writes do.
    ASSERT_EQ(runMemtool({"model", kSheet.string(), (folder / "shell").string(), "--interval",
                          "150", "--lang", "ja"})
                  .status,
              0);
    EXPECT_EQ(namesIn(folder / "window"), namesIn(folder / "shell"));
    for (const std::string& name : namesIn(folder / "shell")) {
        if (name.ends_with(".svg")) {
            EXPECT_EQ(bytesOf(folder / "window" / name), bytesOf(folder / "shell" / name)) << name;
        }
    }

    // Another drawing on the map has no layers to cut.
    fixture::drawAtInterval(viewer, &viewer::Form1::contourClick, 40);
    EXPECT_FALSE(viewer.window.enabled("cutsave"));
}

// With a plane traced on the map and beds laid on it, the cards carry the lines where the
// plane's faces pass their tops, as the window's own heights of the plane place them, and the
// overview colours them by bed; once the plane is cancelled they carry none.
TEST(CutFilesSave, theCardsFollowThePlaneOnTheMap) {
    std::filesystem::path folder = fixture::freshFolder("model-window-plane");
    fixture::ViewerHarness viewer;
    viewer.open(kSheet);
    viewer.form.outcorpClick();
    fixture::tracePlane(viewer, {150, 260, 150, 210, 210, 260, 85});
    viewer.window.inputAnswers.push_back("60, 120");
    viewer.window.messageAnswers.push_back(ui::kYes);
    viewer.form.bedsClick();
    fixture::drawAtInterval(viewer, &viewer::Form1::modelClick, 100);
    viewer.window.folderDialogAnswers = {(folder / "plane").string()};
    viewer.form.cutsaveClick();
    const viewer::ViewerState& s = viewer.form.state();
    ASSERT_TRUE(s.planeInUse);

    // A line's point lies between two neighbouring cell centres, on the grid's rows or columns
    // of centres, where the plane's heights there, taken linearly, reach the card's top; the
    // others end a line where the next card covers it.
    std::size_t points = 0;
    for (int k = 1; k <= 14; ++k) {
        const std::string name = "523877_" + std::string(k < 10 ? "0" : "") + std::to_string(k);
        const fixture::CutSvg svg =
            fixture::readCutSvg(bytesOf(folder / "plane" / (name + ".svg")));
        const double cellX = svg.widthMm / 200, cellY = svg.heightMm / 200;
        const double top = 100.0 * k;
        for (const fixture::SvgLine& line : svg.layers.at("geology").lines()) {
            for (const fixture::SvgPoint& p : line.points) {
                const double x = p.x / cellX + 0.5,
                             y = p.y / cellY + 0.5;  // centres at whole numbers
                const bool onRow = std::abs(y - std::round(y)) < 2e-3;
                if (!onRow && std::abs(x - std::round(x)) >= 2e-3) {
                    continue;
                }
                const int c = static_cast<int>(std::floor(onRow ? x : std::round(x)));
                const int r = static_cast<int>(std::floor(onRow ? std::round(y) : y));
                const double t = onRow ? x - c : y - r;
                const double h0 = s.planeHeights.at(c, r);
                const double h1 = onRow ? s.planeHeights.at(c + 1, r) : s.planeHeights.at(c, r + 1);
                const double plane = h0 + (h1 - h0) * t;
                double nearest = 1e9;
                for (double face : {0.0, 60.0, 180.0}) {
                    nearest = std::min(nearest, std::abs(plane + face / s.cosDipFactor - top));
                }
                EXPECT_LT(nearest, 0.5) << name << " at " << p.x << "," << p.y;
                ++points;
            }
        }
    }
    EXPECT_GT(points, 0u);
    EXPECT_NE(bytesOf(folder / "plane/523877_overview.svg").find("fill=\"#ffdc78\""),
              std::string::npos);  // the first bed's colour, as on the map

    viewer.form.command1Click();  // the beds go
    viewer.form.command1Click();  // the plane goes
    fixture::drawAtInterval(viewer, &viewer::Form1::modelClick, 100);
    viewer.window.folderDialogAnswers = {(folder / "none").string()};
    viewer.form.cutsaveClick();
    for (int k = 1; k <= 14; ++k) {
        const std::string name = "523877_" + std::string(k < 10 ? "0" : "") + std::to_string(k);
        EXPECT_TRUE(fixture::readCutSvg(bytesOf(folder / "none" / (name + ".svg")))
                        .layers.at("geology")
                        .paths.empty());
    }
    EXPECT_EQ(bytesOf(folder / "none/523877_overview.svg").find("#ffdc78"), std::string::npos);
}

TEST(CutFilesSave, aFolderThatCannotBeMadeIsReportedAndTheMapStays) {
    std::filesystem::path folder = fixture::freshFolder("model-window-fail");
    fixture::writeBytes(folder / "file", "x");
    fixture::ViewerHarness viewer;
    viewer.open(kSheet);
    fixture::drawAtInterval(viewer, &viewer::Form1::modelClick, 100);
    ui::Canvas before = viewer.form.map();
    viewer.window.folderDialogAnswers = {(folder / "file" / "cut").string()};
    viewer.form.cutsaveClick();
    EXPECT_EQ(viewer.window.messages.back().text.rfind(
                  "型紙を保存できませんでした: " + (folder / "file" / "cut").string(), 0),
              0u)
        << viewer.window.messages.back().text;
    EXPECT_EQ(viewer.form.map(), before);
    EXPECT_FALSE(viewer.window.busy);
}

}  // namespace
