// A batch converted on several threads writes what it writes on one, and says it in the same
// order, within the batch's memory bound: through the real memtool-convert in a child process.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "convert/SyntheticDem.h"
#include "support/ConvertFixture.h"
#include "support/SheetFixture.h"

namespace {

namespace fs = std::filesystem;

fixture::DemBuilder demOf(const std::string& mesh, double base) {
    fixture::DemBuilder dem;
    dem.mesh = mesh;
    dem.tuples = fixture::surfaceTuples(
        4, 3, [&](int column, int row) { return base + column * 1.25 + row * 0.5; });
    return dem;
}

using fixture::bytesOf;

std::map<std::string, std::string> filesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) {
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = bytesOf(entry.path());
        }
    }
    return files;
}

struct Batch {
    fixture::ConverterRun run;
    std::map<std::string, std::string> written;  // the sheets and the datum files beside them

    std::size_t sheets() const {
        return static_cast<std::size_t>(std::count_if(
            written.begin(), written.end(),
            [](const auto& file) { return fs::path(file.first).extension() == ".mem"; }));
    }
};

Batch convertWithJobs(const fs::path& input, const fs::path& out, const std::string& jobs) {
    fs::remove_all(out);
    Batch batch{fixture::runConverter({input.string(), "--out", out.string(), "--jobs", jobs}), {}};
    batch.written = filesUnder(out);
    return batch;
}

void expectSameBatches(const Batch& one, const Batch& many) {
    EXPECT_EQ(many.run.signal, 0) << many.run.err;
    EXPECT_EQ(many.run.exitStatus, one.run.exitStatus) << many.run.err;
    EXPECT_EQ(many.run.out, one.run.out);
    EXPECT_EQ(many.run.err, one.run.err);
    EXPECT_EQ(many.written, one.written);
}

// Files, a zip and a zip inside a zip, a sheet with parts no file covers, and a broken file at
// the end: the sheets before it are written, the rest is not, on one thread as on eight. The
// tiles are so coarse that each sheet waits for the files of its neighbours.
TEST(ParallelConversion, ManyThreadsWriteAndSayWhatOneDoes) {
    for (bool broken : {false, true}) {
        const fs::path folder = fixture::freshFolder("parallel");
        const fs::path in = folder / "in";
        std::vector<std::pair<std::string, std::string>> zipped;
        for (int k = 0; k < 6; ++k) {
            const std::string mesh = "53394" + std::to_string(k);
            zipped.emplace_back("FG-GML-5339-4" + std::to_string(k) + "-DEM10B.xml",
                                demOf(mesh, 10.0 * k + 0.05).bytes());
        }
        fixture::writeBytes(in / "a.zip", fixture::zipBytes(zipped));
        fixture::writeBytes(
            in / "b.zip",
            fixture::zipBytes({{"inner.zip", fixture::zipBytes({{"FG-GML-5339-50-DEM10B.xml",
                                                                 demOf("533950", 70).bytes()},
                                                                {"FG-GML-5339-51-DEM10B.xml",
                                                                 demOf("533951", 80).bytes()}})}}));
        fixture::writeBytes(in / "c-FG-GML-5339-52-11-DEM5A.xml", demOf("53395211", 90).bytes());
        fixture::DemBuilder last = demOf("533953", 100);
        if (broken) {
            last.tuples[7] = "地表面,12.5.1";
        }
        fixture::writeBytes(in / "d-FG-GML-5339-53-DEM10B.xml", last.bytes());

        const Batch one = convertWithJobs(in, folder / "out", "1");
        EXPECT_EQ(one.run.exitStatus, broken ? 1 : 0) << one.run.err;
        // The sheets whose files all come before the broken one are written.
        EXPECT_EQ(one.sheets(), broken ? 5u : 10u) << one.run.out;
        EXPECT_NE(one.run.err.find(broken ? "d-FG-GML-5339-53-DEM10B.xml: "
                                          : "memtool: 533952: no file covers 99 part(s)"),
                  std::string::npos)
            << one.run.err;
        expectSameBatches(one, convertWithJobs(in, folder / "out", "8"));
    }
}

// Sixteen full-size DEM10B files, 240 MB of XML, read all at once: the documents under way
// and the tiles held stay within the bound, and the sheets are those of one thread.
TEST(ParallelConversion, FullSizeFilesReadAtOnceStayWithinTheMemoryBound) {
    const fs::path folder = fixture::freshFolder("parallel-large");
    for (int k = 0; k < 16; ++k) {
        const std::string code = "5238" + std::to_string(k / 8) + std::to_string(k % 8);
        fixture::writeBytes(folder / "in" / ("FG-GML-" + code + "-DEM10B.xml"),
                            convert::syntheticDem10b(*convert::parseMesh(code)));
    }
    const Batch many = convertWithJobs(folder / "in", folder / "out", "16");
    ASSERT_EQ(many.run.exitStatus, 0) << many.run.err;
    EXPECT_EQ(many.sheets(), 16u);
#ifdef TOLMAR_ADDRESS_LIMIT_MB
    EXPECT_LE(many.run.peakKilobytes, 256 * 1024);
#endif
    expectSameBatches(convertWithJobs(folder / "in", folder / "out", "1"), many);
}

TEST(ParallelConversion, JobsMustBeAPositiveNumber) {
    const fs::path folder = fixture::freshFolder("parallel-jobs");
    fixture::writeBytes(folder / "a.xml", demOf("533945", 1).bytes());
    for (const char* jobs : {"0", "-2", "many"}) {
        const fixture::ConverterRun run = fixture::runConverter(
            {(folder / "a.xml").string(), "--out", (folder / "out").string(), "--jobs", jobs});
        EXPECT_EQ(run.exitStatus, 2) << jobs;
        EXPECT_TRUE(run.err.starts_with("memtool: --jobs")) << run.err;
        EXPECT_FALSE(fs::exists(folder / "out")) << jobs;
    }
}

}  // namespace
