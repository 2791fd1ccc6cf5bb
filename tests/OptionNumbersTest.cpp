// Every number on memtool's command line under one rule: decimal, finite, within the option's
// range, and a position within the map or nobex's overview. Run on the real program, whose
// command line CLI11 parses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "numbers/TypedNumbers.h"
#include "support/ChildProcess.h"
#include "support/SheetFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGotemba = fs::path(TOLMAR_SAMPLES) / "5238/523877.mem";
// The sheet for the commands run with --enlarged, whose positions are counted on the overview and
// not on the map.
const fs::path kSlope = fs::path(TOLMAR_SAMPLES) / "enlarged/523877_slope.mem";

TEST(TypedNumbers, OnlyDecimalTextIsANumber) {
    // Compared exactly, so "2.5E-2" must give the very double that the literal 0.025 gives.
    const std::pair<const char*, double> numbers[] = {
        {"16", 16}, {"-3", -3},    {"+7", 7},         {"0.5", 0.5}, {".5", 0.5},
        {"2.", 2},  {"1e3", 1000}, {"2.5E-2", 0.025}, {"007", 7},   {"-0", 0},
    };
    for (auto [text, value] : numbers) {
        EXPECT_EQ(numbers::readDecimal(text), value) << text;
    }
    // The whole text has to be the number: blanks around it, a trailing sign or a digit separator
    // refuse it, where parseLeadingNumber would take the part in front. Values beyond a double,
    // such as 1e400, are refused and not turned into infinity.
    for (const char* text : {"",        " 16",   "16 ",   "0x10",  "0X1p4", "inf", "-inf", "nan",
                             "1e308.5", "1e400", "1,5",   "1e",    "e5",    ".",   "-",    "+-5",
                             "--5",     "5-",    "1_000", "1'000", "0b101", "１６"}) {
        EXPECT_FALSE(numbers::readDecimal(text)) << text;
    }
    EXPECT_EQ(numbers::readWhole("32767"), 32767);
    EXPECT_EQ(numbers::readWhole("-12"), -12);
    // Only a sign and decimal digits count as whole, so "16.0" and "1e2" are refused although
    // their values are whole. The long row of nines is larger than 64 bits can hold.
    for (const char* text : {"1e2", "16.0", "0x10", "0o20", "99999999999999999999", "", "+"}) {
        EXPECT_FALSE(numbers::readWhole(text)) << text;
    }
    // Written out without an exponent, as a limit should read in a message; default stream output
    // would give 1e+07.
    EXPECT_EQ(numbers::plainText(10'000'000), "10000000");
    EXPECT_EQ(numbers::plainText(0.1), "0.1");
}

struct Refused {
    std::vector<std::string> arguments;  // after the program; OUT stands for a file to write
    // The start of what follows "memtool: ". Rows that repeat an option often give just its first
    // words, since another row already holds the full sentence.
    std::string message;
};

// Each refused with exit 2 and its message, before anything is written.
TEST(OptionNumbers, EveryNumericOptionRefusesWhatIsNotInItsRangeInWords) {
    const fs::path folder = fixture::freshFolder("option-numbers");
    // A directory of its own for the outputs named below, kept apart from the folder handed to
    // runProgram, so that being empty proves nothing was written.
    const fs::path out = folder / "out";
    fs::create_directory(out);
    const std::string g = kGotemba.string(), e = kSlope.string();
    const std::string picture = (out / "p.png").string();
    // A complete, valid plane. Rows built on it leave the option under test as the only thing to
    // refuse.
    const std::vector<std::string> plane = {"--at", "200,200", "--strike", "NS", "--dip", "30E"};
    auto outcrop = [&](std::vector<std::string> options) {
        std::vector<std::string> arguments = {"outcrop", g, picture};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    };
    // Puts the plane in front of the tested options, then lets outcrop add the command, the sheet
    // and the picture.
    auto withPlane = [&](std::vector<std::string> options) {
        options.insert(options.begin(), plane.begin(), plane.end());
        return outcrop(options);
    };
    const std::string model = (out / "m").string();
    // Apart from the option under test the rows are meant to be acceptable. The range depends on
    // the command: --interval ends at 400 for render and at 32767 for model, and --exaggeration
    // starts at 1 for section and at 0.1 for model. x.xml is never created here, so those refusals
    // must come before the input is read. A message quotes the part at fault: "300x10" is refused
    // for '10', while "A4" is refused for its form. Map positions end at 400, overview positions
    // at 238, so 239 is the first whole one refused.
    const Refused cases[] = {
        {{"info", g, "--jobs", "0x2"}, "--jobs wants a whole number from 1 to 1024, not '0x2'"},
        {{"render", g, picture, "--kind", "tint", "--jobs", "1e3"}, "--jobs wants"},
        {{"render", g, picture, "--kind", "contour", "--interval", "0x10"},
         "--interval wants a whole number of metres from 1 to 400, not '0x10'"},
        {withPlane({"--interval", " 20"}), "--interval wants a whole number of metres"},
        {{"convert", "x.xml", "--out", model, "--jobs", "-1"}, "--jobs wants"},
        {{"section", g, "--from", "0,0", "--to", "400,0", "--exaggeration", "1e-5"},
         "--exaggeration wants a number from 1 to 1000, not '1e-5'"},
        {{"section", g, "--from", "0,0", "--to", "400,0", "--exaggeration", "0.5"},
         "--exaggeration wants"},
        {{"section", g, "--from", "0,0", "--to", "400,0", "--exaggeration", "nan"},
         "--exaggeration wants"},
        {{"section", g, "--from", "0,0", "--to", "400,0", "--exaggeration", "1e308"},
         "--exaggeration wants"},
        {{"model", g, model, "--interval", "0x10"},
         "--interval wants a whole number of metres from 1 to 32767, not '0x10'"},
        {{"model", g, model, "--interval", "16.0"}, "--interval wants"},
        {{"model", g, model, "--board", "inf"},
         "--board wants a thickness in mm from 0.01 to 100, not 'inf'"},
        {{"model", g, model, "--interval", "100", "--scale", "1:0x10"},
         "--scale wants 1:N with a whole N from 1 to 10000000, not '1:0x10'"},
        {{"model", g, model, "--interval", "100", "--exaggeration", "nan"},
         "--exaggeration wants a number from 0.1 to 1000, not 'nan'"},
        {{"model", g, model, "--interval", "100", "--min-area", "-1"},
         "--min-area wants an area in mm2 from 0 to 1000000, not '-1'"},
        {{"model", g, "--interval", "100", "--stl", model, "--base", "nan"},
         "--base wants a thickness in mm from 0 to 1000, not 'nan'"},
        {{"model", g, "--interval", "100", "--stl", model, "--base", "1e308"}, "--base wants"},
        {{"model", g, model, "--interval", "100", "--kerf", "2"},
         "--kerf wants a width in mm from 0 to 1, not '2'"},
        {{"model", g, model, "--interval", "100", "--min-width", "-0.5"},
         "--min-width wants a width in mm from 0 to 100, not '-0.5'"},
        {{"model", g, model, "--interval", "100", "--bed", "300x10"},
         "--bed wants WxH in mm, each from 20 to 5000, not '10'"},
        {{"model", g, model, "--interval", "100", "--bed", "A4"},
         "--bed wants WxH in mm, such as 300x200, not 'A4'"},
        {withPlane({"--beds", "20,,30"}),
         "--beds wants up to 8 positive thicknesses in metres, such as 20,35,50, together at most "
         "20000 m, not '20,,30'"},
        {withPlane({"--beds", ""}), "--beds wants"},
        {withPlane({"--beds", "0x14"}), "--beds wants"},
        {withPlane({"--beds", "1e308,1e308"}), "--beds wants"},
        {withPlane({"--beds", "20,"}), "--beds wants"},
        // Positions off the map, which the window's mouse would have moved to its edge.
        {outcrop({"--at", "-1e9,5", "--strike", "NS", "--dip", "30E"}),
         "--at wants X,Y in map pixels, each from 0 to 400, not '-1e9,5'"},
        {outcrop({"--at", "400.5,5", "--strike", "NS", "--dip", "30E"}), "--at wants X,Y"},
        {outcrop({"--three-points", "100,100", "300,120", "1e9,5"}),
         "--three-points wants X,Y in map pixels, each from 0 to 400, not '1e9,5'"},
        {outcrop({"--three-points", "100,100", "300,120", "-1,5,400"}), "--three-points wants"},
        {outcrop({"--three-points", "100,100", "300,120", "150,300,0x10"}),
         "--three-points wants an elevation Z in metres from -10000 to 10000, not '0x10'"},
        {{"section", g, "--from", "-1,0", "--to", "400,0"}, "--from wants X,Y in map pixels"},
        {{"section", g, "--from", "0,0", "--to", "0,0x10"}, "--to wants X,Y in map pixels"},
        {{"section", g, "--from", "0,0", "--to", "9,9", "--at", "500,5", "--strike", "NS", "--dip",
          "30E"},
         "--at wants X,Y in map pixels"},
        {{"render", e, picture, "--kind", "tint", "--enlarged", "--at", "1e9,1e9"},
         "--at wants X,Y in pixels of nobex's overview, each from 0 to 238, not '1e9,1e9'"},
        {{"export", e, (out / "e.tif").string(), "--enlarged", "--at", "-5,0"},
         "--at wants X,Y in pixels of nobex's overview"},
        {{"enlarge", g, "--at", "239,0", (out / "e.mem").string()},
         "--at wants X,Y in pixels of nobex's overview"},
        {{"convert", "x.xml", "--out", model, "--ten-metre", "--at", "0,1e9"},
         "--at wants X,Y in pixels of nobex's overview"},
    };
    for (const Refused& c : cases) {
        // The command starts with the program itself, followed by the row's arguments.
        std::vector<std::string> command = {MEMTOOL_PROGRAM};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        fixture::ProgramRun run = fixture::runProgram(command, folder);
        EXPECT_EQ(run.end.exitStatus, 2) << c.message << "\n" << run.err;
        // Position 0 means the error output begins with the message, so nothing else may be
        // printed before it.
        EXPECT_EQ(run.err.find("memtool: " + c.message), 0u) << run.err;
        // Looked at after each run. The directory is shared by all rows, so a file left by one row
        // fails the later ones too; the first failure names the culprit.
        EXPECT_TRUE(fs::is_empty(out)) << c.message;
    }
}

// What is taken is read as written: a leading zero is no octal, and a real number reaches the
// command as the value its decimal digits spell.
TEST(OptionNumbers, WhatIsTakenIsReadAsDecimal) {
    const fs::path folder = fixture::freshFolder("option-decimal");
    // Read as octal, 0100 would be 64 and 025000 would be 10752. The output below shows 100 and
    // 25000, and 0.5e1 comes out as a board of 5.00 mm.
    fixture::ProgramRun run =
        fixture::runProgram({MEMTOOL_PROGRAM, "model", kGotemba.string(), (folder / "cut").string(),
                             "--interval", "0100", "--board", "0.5e1", "--scale", "1:025000"},
                            folder);
    ASSERT_EQ(run.end.exitStatus, 0) << run.err;
    // The factor follows from the values read: a 5 mm board at 1:25000 stands for 125 m, and 125
    // over an interval of 100 m is 1.25. Searching backwards from position 0 can match only at the
    // start, so this compares a prefix and leaves the rest of the output open.
    EXPECT_EQ(run.out.rfind("exaggeration 1.25 (board x scale / interval)\n"
                            "523877 御殿場\ninterval 100 m, scale 1:25000, board 5.00 mm\n",
                            0),
              0u)
        << run.out;
}

// The edges themselves are positions the windows take: the map's 400 (where a drag that leaves
// it ends) and the overview's far corner, which gives nobex's last window.
TEST(OptionNumbers, TheEdgesOfTheMapAndTheOverviewAreTaken) {
    const fs::path folder = fixture::freshFolder("option-edges");
    // These are the last values inside the limits: the test above refuses 400.5 on the map and 239
    // on the overview. The three points are corners of the map that do not lie in one line, so
    // they can fix a plane.
    const std::vector<std::vector<std::string>> accepted = {
        {"section", kGotemba.string(), "--from", "0,0", "--to", "400,400"},
        {"enlarge", kGotemba.string(), "--at", "238,238", (folder / "e.mem").string()},
        {"outcrop", kGotemba.string(), (folder / "p.png").string(), "--three-points", "0,0",
         "400,0", "0,400"},
    };
    for (const auto& arguments : accepted) {
        std::vector<std::string> command = {MEMTOOL_PROGRAM};
        command.insert(command.end(), arguments.begin(), arguments.end());
        fixture::ProgramRun run = fixture::runProgram(command, folder);
        EXPECT_EQ(run.end.exitStatus, 0) << arguments[0] << ": " << run.err;
    }
    // An exit status of 0 alone would not show that the two commands which name an output file
    // wrote it.
    EXPECT_TRUE(fs::exists(folder / "e.mem"));
    EXPECT_TRUE(fs::exists(folder / "p.png"));
}

}  // namespace
