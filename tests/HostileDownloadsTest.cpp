// Downloads made to hurt, through the real memtool-convert in a child process whose address space
// is limited (see runConverter): each ends in a clear message naming the input, or in sheets,
// never in bad_alloc or a signal.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "convert/AllocatorSettings.h"
#include "convert/ConvertError.h"
#include "convert/SheetInMemory.h"
#include "support/ChildProcess.h"
#include "support/ConvertFixture.h"
#include "support/SheetFixture.h"

namespace {

namespace fs = std::filesystem;

// A valid twelve-value DEM that the cases below bend in one place at a time. What is not set here
// keeps the builder's defaults, so what goes wrong in a case comes from its own change.
fixture::DemBuilder small() {
    fixture::DemBuilder dem;
    dem.tuples = fixture::surfaceTuples({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    return dem;
}

// Overwrites four bytes in place, lowest first: 0x79999999 becomes 99 99 99 79. The length of the
// string does not change, and at + 3 must lie inside it.
void putLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    }
}

// A zip of the small DEM whose local header and directory both claim `size` bytes for it.
std::string zipClaiming(std::uint32_t size) {
    // The archive has a single entry, so the first match of each signature belongs to it.
    std::string zip = fixture::zipBytes({{"FG-GML-5339-45-DEM10B.xml", small().bytes()}});
    // The uncompressed size sits 22 bytes into a zip's local header and 24 bytes into its
    // directory record. Both are changed so that the two agree with each other; the compressed
    // size and the data stay as they were.
    putLittleEndian(zip, zip.find("PK\x03\x04") + 22, size);
    putLittleEndian(zip, zip.find("PK\x01\x02") + 24, size);
    return zip;
}

// A 4,000-character entity, referenced 150,000 times: 450 KB that expand to 600 million
// characters.
std::string entityExpansion(const std::string& eightCharacters) {
    // The parameter is counted in characters, not bytes: "地表面,1.0 " is 8 characters but 14 bytes
    // in UTF-8. 500 copies give the 4,000 characters.
    std::string value;
    for (int i = 0; i < 500; ++i) {
        value += eightCharacters;
    }
    fixture::DemBuilder dem = small();
    std::string references;
    for (int i = 0; i < 150000; ++i) {
        references += "&e;";
    }
    // All the references go in as one element of the tuple list, so the DEM text itself holds no
    // literal value.
    dem.tuples = {references};
    std::string text = dem.text();
    // A DOCTYPE must come after the XML declaration and before the root element, so it goes in
    // right behind the first line.
    const std::size_t prolog = text.find('\n') + 1;
    return text.insert(prolog, "<!DOCTYPE Dataset [<!ENTITY e \"" + value + "\">]>\n");
}

// Growing an empty file with truncate leaves a hole that reads as NUL bytes, so the size costs
// almost no disk space. The helper returns void because ASSERT_EQ leaves the function with a plain
// return.
void writeSparse(const fs::path& path, off_t size) {
    fixture::writeBytes(path, "");
    ASSERT_EQ(truncate(path.c_str(), size), 0) << std::strerror(errno);
}

void bindSocket(const fs::path& path) {
    const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that the terminating NUL written by strcpy fits into sun_path too. A test
    // folder with a very long path fails here instead of overrunning the array.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    close(listening);  // the socket file stays
}

// One case of the table that both the command-line test and the in-memory test run through. The
// input and the name in the message differ when the input is a zip or a folder: the message then
// names the entry or file inside it.
struct Hostile {
    const char* what;
    // Makes the input in the folder and returns it, and what the message must name.
    std::function<std::pair<std::string, std::string>(const fs::path& folder)> make;
    std::string reason;  // empty when the input is a DEM file that converts
};

// In a child: the allocator as the window programs set it, and the address space limited as the
// converter's child's is.
void asAWindowProgramConverts() {
    convert::setAllocatorForConversions();
#ifdef TOLMAR_ADDRESS_LIMIT_MB
    // The cast comes before the shift, since an int would overflow from 2048 MB on. A limit of
    // 512, for instance, gives 536,870,912 bytes.
    const rlim_t limit = static_cast<rlim_t>(TOLMAR_ADDRESS_LIMIT_MB) << 20;
    const rlimit addressSpace{limit, limit};
    setrlimit(RLIMIT_AS, &addressSpace);
#endif
}

// Downloads made to hurt; each case makes its input in a fresh folder.
std::vector<Hostile> hostileCases() {
    // The lambdas do their work only when a test calls make, so building the table creates no
    // files and none of the 39 MB strings.
    return {
        {"a DEM followed by 700 MiB of blanks in a 700 KB zip",
         [](const fs::path& folder) {
             fixture::writeZipOfHeadAndBlanks(folder / "blanks.zip", "FG-GML-5339-45-DEM10B.xml",
                                              small().bytes(), 700ULL << 20);
             return std::pair{(folder / "blanks.zip").string(),
                              (folder / "blanks.zip/FG-GML-5339-45-DEM10B.xml").string()};
         },
         "Expands to 700 MB (up to 40 MB)"},
        {"a 4 KB zip that claims 1.9 GiB",
         [](const fs::path& folder) {
             // The claim is 2,040,109,465 bytes, or 1945.6 MB. The expected text leaves the figure
             // out and checks only the limit behind it.
             fixture::writeBytes(folder / "claims.zip", zipClaiming(0x79999999));
             return std::pair{(folder / "claims.zip").string(),
                              (folder / "claims.zip/FG-GML-5339-45-DEM10B.xml").string()};
         },
         " MB (up to 40 MB)"},
        {"a zip that claims more than it holds",
         [](const fs::path& folder) {
             // 30 MB is under the 40 MB limit, so the claimed size alone is no reason to refuse
             // the entry. The failure has to come from reading on past the few bytes that are
             // really there.
             fixture::writeBytes(folder / "short.zip", zipClaiming(30 << 20));
             return std::pair{(folder / "short.zip").string(),
                              (folder / "short.zip/FG-GML-5339-45-DEM10B.xml").string()};
         },
         "The entry ends too early"},
        {"an entity of tuples referenced 150,000 times",
         [](const fs::path& folder) {
             // One reference already brings 500 values, far more than the twelve of small(). The
             // expected message speaks of 13 or more, so it needs no count of all 75 million.
             fixture::writeBytes(folder / "tuples.xml", entityExpansion("地表面,1.0 "));
             return std::pair{(folder / "tuples.xml").string(), (folder / "tuples.xml").string()};
         },
         "gml:tupleList has 13 values or more, but"},
        {"an entity of blanks referenced 150,000 times",
         [](const fs::path& folder) {
             // Blanks yield no values, so a check on the number of values cannot stop this one.
             // The limit on expanded characters does: 262 references give 1,048,000 characters,
             // and the 263rd passes 1,048,576.
             fixture::writeBytes(folder / "blanks.xml", entityExpansion("        "));
             return std::pair{(folder / "blanks.xml").string(), (folder / "blanks.xml").string()};
         },
         "Expanding the entity references gives more than 1048576 characters"},
        {"a comment of 39 MB",
         [](const fs::path& folder) {
             std::string text = small().text();
             // 39 MB keeps the file just under the 40 MB limit on its size, so that the limit on a
             // single comment is what decides.
             text.insert(text.find("<Dataset"), "<!--" + std::string(39 << 20, 'x') + "-->\n");
             fixture::writeBytes(folder / "comment.xml", text);
             return std::pair{(folder / "comment.xml").string(), (folder / "comment.xml").string()};
         },
         "A comment, string or tag longer than 1 MB"},
        {"a CDATA section of 39 MB in the tuple list",
         [](const fs::path& folder) {
             fixture::DemBuilder dem = small();
             // As long as the comment in the case above, but it is character data made of blanks.
             // It adds no value to the twelve, so the file must convert, hence the empty reason.
             dem.tuples.push_back("<![CDATA[" + std::string(39 << 20, ' ') + "]]>");
             fixture::writeBytes(folder / "cdata.xml", dem.bytes());
             return std::pair{(folder / "cdata.xml").string(), (folder / "cdata.xml").string()};
         },
         ""},
        {"a sparse file of 1 GiB of NUL bytes",
         [](const fs::path& folder) {
             writeSparse(folder / "zeros.xml", off_t{1} << 30);
             return std::pair{(folder / "zeros.xml").string(), (folder / "zeros.xml").string()};
         },
         "Too large for an elevation model file (up to 40 MB)"},
        {"/dev/zero",
         [](const fs::path&) {
             // The device never ends, so reading it to find its size would not finish; the refusal
             // has to rest on the kind of file. The folder is not needed here.
             return std::pair{std::string("/dev/zero"), std::string("/dev/zero")};
         },
         "Not a regular file"},
        {"a FIFO nobody writes to",
         [](const fs::path& folder) {
             const fs::path fifo = folder / "fifo.xml";
             // A plain open for reading would block until a writer came, so the kind of file must
             // be checked first. EXPECT_EQ is used because ASSERT_EQ cannot stand in a lambda that
             // returns a value.
             EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0) << std::strerror(errno);
             return std::pair{fifo.string(), fifo.string()};
         },
         "Not a regular file"},
        {"a socket",
         [](const fs::path& folder) {
             bindSocket(folder / "socket.zip");
             return std::pair{(folder / "socket.zip").string(), (folder / "socket.zip").string()};
         },
         "Not a regular file"},
        {"a grid larger than any DEM product",
         [](const fs::path& folder) {
             fixture::DemBuilder dem = small();
             // 4000 × 4000 is 16,000,000 cells, which is not more than the total allowed at once
             // in the next case. Only the limit on a single grid, 2250×1500, can refuse it.
             dem.columns = 4000;
             dem.rows = 4000;
             fixture::writeBytes(folder / "wide.xml", dem.bytes());
             return std::pair{(folder / "wide.xml").string(), (folder / "wide.xml").string()};
         },
         "is too large for an elevation model grid (up to 2250×1500)"},
        {"sixty largest grids of one sheet, each of another size",
         [](const fs::path& folder) {
             for (int k = 0; k < 60; ++k) {
                 fixture::DemBuilder dem;  // no tuples: all its cells are without data
                 dem.columns = 2250;
                 // Grids 0 to 3 hold 3,375,000, 3,372,750, 3,370,500 and 3,368,250 cells, together
                 // 13,486,500. Grid 4 adds 3,366,000 and makes 16,852,500, over the 16,000,000
                 // allowed, which is why grid04.xml is the file named.
                 dem.rows = 1500 - k;
                 char name[32];
                 // Two digits make the order by name the same as the order by number. The expected
                 // name depends on the files being taken in that order.
                 std::snprintf(name, sizeof name, "grid%02d.xml", k);
                 fixture::writeBytes(folder / "grids" / name, dem.bytes());
             }
             return std::pair{(folder / "grids").string(), (folder / "grids/grid04.xml").string()};
         },
         "More than 16000000 cells held at once"},
        {"an elevation of 1e39 m",
         [](const fs::path& folder) {
             fixture::DemBuilder dem = small();
             // 1e39 fits a double but lies above the largest float, about 3.4e38. Index 5 is value
             // 6 in the message, which counts from one.
             dem.tuples[5] = "地表面,1e39";
             fixture::writeBytes(folder / "huge.xml", dem.bytes());
             return std::pair{(folder / "huge.xml").string(), (folder / "huge.xml").string()};
         },
         "Value 6 of gml:tupleList, \"地表面,1e39\""},
        {"an elevation beyond a sheet's fields",
         [](const fs::path& folder) {
             fixture::DemBuilder dem;
             // Unlike 1e39 this is an ordinary number to read, so the refusal comes from the width
             // of the sheet's field.
             dem.tuples = fixture::surfaceTuples(std::vector<double>(12, 20000));
             fixture::writeBytes(folder / "high.xml", dem.bytes());
             return std::pair{(folder / "high.xml").string(), (folder / "high.xml").string()};
         },
         "has the elevation 20000.00 m, which does not fit the field of 5 characters"},
    };
}

}  // namespace

TEST(HostileDownloads, EachEndsInAMessageNamingTheInputOrInItsSheet) {
    for (const Hostile& c : hostileCases()) {
        const fs::path folder = fixture::freshFolder("hostile");
        auto [input, named] = c.make(folder);
        fixture::ConverterRun run =
            fixture::runConverter({input, "--out", (folder / "sheets").string()});
        // A child ended by a signal has crashed or been killed, which no input may cause, whether
        // it converts or not.
        EXPECT_EQ(run.signal, 0) << c.what << "\n" << run.err;
#ifdef TOLMAR_ADDRESS_LIMIT_MB
        // The address-space limit only stops a run that asks for too much at once; what any input
        // may take is less.
        EXPECT_LE(run.peakKilobytes, 256 * 1024) << c.what;
#endif
        if (c.reason.empty()) {
            EXPECT_EQ(run.exitStatus, 0) << c.what << "\n" << run.err;
            EXPECT_NE(run.out.find("5339/533945.mem  datum JGD2011"), std::string::npos)
                << c.what << "\n"
                << run.out;
            continue;
        }
        EXPECT_EQ(run.exitStatus, 1) << c.what << "\n" << run.err;
        EXPECT_TRUE(run.err.starts_with("memtool: ")) << c.what << "\n" << run.err;
        // The colon must follow the name directly, so a message that names only the zip or the
        // folder, and not the entry or file inside it, does not pass.
        EXPECT_NE(run.err.find(named + ": "), std::string::npos) << c.what << "\n" << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.what << "\n" << run.err;
    }
}

// 160 sheets, each with a DEM10B grid of 843,750 cells (3.4 MB as the converter holds them): held
// all together they would take more than the child's address space.
TEST(HostileDownloads, ABatchOfManySheetsHoldsOnlyTheTilesItWaitsOn) {
    const fs::path folder = fixture::freshFolder("batch");
    int sheets = 0;
    for (const char* block : {"5339", "5340", "5439"}) {
        for (int row = 0; row < 8; ++row) {
            // The count ends the loop inside the third block: 64 sheets in 5339, 64 in 5340, then
            // 32 in 5439, which are its rows 0 to 3. The last sheet is therefore 543937, which the
            // checks below look for.
            for (int column = 0; column < 8 && sheets < 160; ++column, ++sheets) {
                fixture::DemBuilder dem;
                dem.mesh = block + std::to_string(row) + std::to_string(column);
                dem.columns = 1125;
                dem.rows = 750;
                // A single value for 843,750 cells keeps the files small while the grid still has
                // its full size in memory.
                dem.tuples = {"地表面,12.5"};
                fixture::writeBytes(
                    folder / "in" /
                        ("FG-GML-" + std::string(block) + "-" + std::to_string(row) +
                         std::to_string(column) + "-DEM10B.xml"),
                    dem.bytes());
            }
        }
    }
    fixture::ConverterRun run =
        fixture::runConverter({(folder / "in").string(), "--out", (folder / "out").string()});
    EXPECT_EQ(run.signal, 0) << run.err;
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    int written = 0;
    // The sheets lie in a subfolder for each block, such as 5439/543937.mem, so the count has to
    // go down into them.
    for (const auto& entry : fs::recursive_directory_iterator(folder / "out")) {
        written += entry.path().extension() == ".mem" ? 1 : 0;
    }
    EXPECT_EQ(written, 160);
    EXPECT_NE(run.out.find("/5439/543937.mem  datum JGD2011, 40000 of 40000 cells without data"),
              std::string::npos)
        << run.out;

    // In memory the last sheet is kept and the others dropped as they are made.
    const fixture::ChildEnd inMemory = fixture::runInChild([&] {
        asAWindowProgramConverts();
        std::optional<convert::SheetOutcome> made = convert::convertSheetInMemory(
            {folder / "in"}, [](const std::vector<convert::Mesh>& sheets) {
                // Picks by position: with 160 sheets this is index 159. The list must not be
                // empty, or the subtraction would wrap around.
                return std::optional<std::size_t>(sheets.size() - 1);
            });
        // The verdict leaves the child as its exit status, because a failed expectation recorded
        // in the child would not reach the parent's test. No sheet at all counts as a failure too.
        return made && made->sheet.code() == "543937" && made->cellsWithoutData == 40000 ? 0 : 1;
    });
    EXPECT_EQ(inMemory.signal, 0);
    EXPECT_EQ(inMemory.exitStatus, 0);
#ifdef TOLMAR_ADDRESS_LIMIT_MB
    EXPECT_LE(inMemory.peakKilobytes, 256 * 1024);
#endif
}

// The windows convert in memory, in their own process: the same inputs end in the same messages
// within the same bound, in a child limited as the converter's is and with its allocator set as
// the window programs set it.
TEST(HostileDownloads, InMemoryEachEndsInTheSameMessageOrInItsSheet) {
    for (const Hostile& c : hostileCases()) {
        const fs::path folder = fixture::freshFolder("memory");
        const auto inputAndName = c.make(folder);
        const std::string input = inputAndName.first;
        const std::string named = inputAndName.second;
        // The child hands its sheet or message to the parent through this file. It lies beside the
        // input, not inside it, so the conversion does not take it for a download.
        const fs::path said = folder / "said.txt";
        const fixture::ChildEnd end = fixture::runInChild([&] {
            asAWindowProgramConverts();
            try {
                std::optional<convert::SheetOutcome> made =
                    convert::convertSheetInMemory({input}, [](const std::vector<convert::Mesh>&) {
                        return std::optional<std::size_t>(0);
                    });
                // If no sheet is made, "none" is written with exit status 0. That fails both kinds
                // of case: it is not the expected sheet, and a refusal needs status 1.
                fixture::writeBytes(said, made ? made->sheet.code() + " " + made->datum : "none");
                return 0;
            } catch (const convert::ConvertError& failure) {
                fixture::writeBytes(said, failure.what());
                return 1;
            }
        });
        EXPECT_EQ(end.signal, 0) << c.what;
#ifdef TOLMAR_ADDRESS_LIMIT_MB
        EXPECT_LE(end.peakKilobytes, 256 * 1024) << c.what;
#endif
        const std::string message = fixture::bytesOf(said);
        if (c.reason.empty()) {
            EXPECT_EQ(end.exitStatus, 0) << c.what << "\n" << message;
            // The sheet code and datum that the child joined with a space; 533945 comes from the
            // 5339-45 of the small DEM.
            EXPECT_EQ(message, "533945 JGD2011") << c.what;
            continue;
        }
        EXPECT_EQ(end.exitStatus, 1) << c.what << "\n" << message;
        // memtool writes the same message on one line, its line ends as ": ".
        EXPECT_NE(message.find(named + "\n"), std::string::npos) << c.what << "\n" << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << "\n" << message;
    }
}
