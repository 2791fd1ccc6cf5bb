// The files a command writes beside its output (world files, coordinate systems, datum sidecars,
// cut files) are guarded as the output is: none may replace an input, nor another output of the
// same command. The real program; each refusal is a usage error before anything is written.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/DemFixture.h"
#include "support/SheetFixture.h"

namespace {

const std::string kSheet = TOLMAR_SAMPLES "/5238/523877.mem";

struct Case {
    const char* name;
    std::vector<std::string> arguments;  // relative to the case's folder
    std::string kept;                    // the file that must stay as it was
    std::string says;                    // what the refusal says, after "memtool: "
    std::vector<std::string> notWritten;
};

}  // namespace

TEST(SecondaryOutputs, NoFileACommandWritesReplacesAnInputOrAnotherOutput) {
    const std::string sheetBytes = fixture::bytesOf(kSheet);
    fixture::DemBuilder dem;
    dem.tuples = fixture::surfaceTuples({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const Case cases[] = {
        {"a world file over the sheet",
         {"render", "map.pgw", "map.png", "--kind", "tint"},
         "map.pgw",
         "map.pgw would replace the input map.pgw: choose another output",
         {"map.png"}},
        {"a coordinate system over the sheet",
         {"render", "map.png.aux.xml", "map.png", "--kind", "tint"},
         "map.png.aux.xml",
         "map.png.aux.xml would replace the input map.png.aux.xml: choose another output",
         {"map.png"}},
        {"an outcrop's world file over the sheet",
         {"outcrop", "map.bpw", "map.bmp", "--at", "200,200", "--strike", "N30E", "--dip", "30E"},
         "map.bpw",
         "map.bpw would replace the input map.bpw: choose another output",
         {"map.bmp"}},
        {"a solid over the sheet's datum sidecar",
         {"model", "523877.mem", "--interval", "100", "--stl", "523877.datum"},
         "523877.datum",
         "523877.datum would replace the input 523877.datum: choose another output",
         {}},
        {"a solid over a cut file",
         {"model", "523877.mem", "cuts", "--interval", "100", "--stl", "cuts/523877_layers.pdf"},
         "cuts/523877_layers.pdf",
         "cuts/523877_layers.pdf would be written twice by this command: choose another output",
         {"cuts/523877_01.svg", "cuts/523877_overview.svg"}},
        {"a datum sidecar over the download",
         {"convert", "out/5339/533945.datum", "--out", "out"},
         "out/5339/533945.datum",
         "out/5339/533945.datum would replace the input out/5339/533945.datum: choose another "
         "output",
         {"out/5339/533945.mem"}},
    };
    for (const Case& c : cases) {
        const auto folder = fixture::freshFolder("case");
        for (const char* copy : {"map.pgw", "map.png.aux.xml", "map.bpw", "523877.mem"}) {
            fixture::writeBytes(folder / copy, sheetBytes);
        }
        fixture::writeBytes(folder / "523877.datum", "JGD2011\n");
        fixture::writeBytes(folder / "cuts" / "523877_layers.pdf", "an older PDF");
        fixture::writeBytes(folder / "out" / "5339" / "533945.datum", dem.bytes());
        const std::string before = fixture::bytesOf(folder / c.kept);

        std::vector<std::string> command = {MEMTOOL_PROGRAM};
        command.insert(command.end(), c.arguments.begin(), c.arguments.end());
        // Relative names, as a user types them in the folder.
        fixture::ProgramRun run = fixture::runProgram(command, folder, [&folder] {
            if (chdir(folder.c_str()) != 0) {
                _exit(125);
            }
        });
        EXPECT_EQ(run.end.exitStatus, 2) << c.name << ": " << run.err;
        EXPECT_EQ(run.err, "memtool: " + c.says + "\n") << c.name;
        EXPECT_EQ(fixture::bytesOf(folder / c.kept), before) << c.name;
        for (const std::string& file : c.notWritten) {
            EXPECT_FALSE(std::filesystem::exists(folder / file)) << c.name << ": " << file;
        }
    }
}
