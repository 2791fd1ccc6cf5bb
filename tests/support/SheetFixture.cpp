/*
 * Builds sheet files for tests as text, turns them into CP932 bytes and writes them to folders
 * that go when the run ends. A sheet is a header record followed by numbered rows, put together in
 * memory before anything reaches the disk. Test folders lie below one named after the process,
 * which a GoogleTest environment registered during static initialisation deletes.
 */
#include "SheetFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "sheet/Cp932.h"

namespace fixture {

namespace {

// Corner of a second-level mesh as DDMMSS / DDDMMSS digits.
std::string dms(int seconds, int width) {
    // Width 7 pads latitudes with a zero to the length of longitudes: 128400 seconds give
    // "0354000", 35°40'00".
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width,
                  (seconds / 3600) * 10000 + (seconds / 60 % 60) * 100 + seconds % 60);
    return text;
}

std::string encoded(const std::string& utf8) {
    auto bytes = sheet::encodeCp932(sheet::fromUtf8(utf8));
    if (!bytes) {
        throw std::runtime_error("fixture text without a CP932 form: " + utf8);
    }
    return *bytes;
}

}  // namespace

std::string tenths(int value) {
    char text[16];
    // Five characters for values from -9999 to 99999, so that 200 fields fill exactly 1000.
    std::snprintf(text, sizeof text, "%05d", value);
    return text;
}

std::string SheetBuilder::header() const {
    // An override is used as it stands, without padding.
    if (!headerOverride.empty()) {
        return headerOverride;
    }
    int d = std::stoi(code);
    // For code 533945, south is 53 * 2400 + 4 * 300 = 128400 seconds (35°40') and west is 139 *
    // 3600 + 5 * 450 = 502650 seconds (139°37'30"). The opposite corner lies 300 and 450 seconds
    // further.
    int south = (d / 10000) * 3600 * 2 / 3 + (d / 10 % 10) * 300;
    int west = (100 + d / 100 % 100) * 3600 + (d % 10) * 450;
    std::string text = code + "00000" + "1996" + "1997" + "1998" + "200" + "200" + dms(south, 7) +
                       dms(west, 7) + dms(south + 300, 7) + dms(west + 450, 7) + " " + placeName;
    // Pad to 1009 bytes in CP932, where each kanji takes two.
    std::size_t length = encoded(text).size();
    // The test keeps the unsigned subtraction from wrapping round; a longer header is left uncut.
    text.append(length < 1009 ? 1009 - length : 0, ' ');
    return text;
}

std::string SheetBuilder::bytes() const {
    std::string file = encoded(header()) + lineEnd;
    for (int row = 1; row <= rowRecords; ++row) {
        char prefix[16];
        // Six digits of code and three of row number, with 1000 characters of fields, make 1009
        // bytes, the header's length.
        std::snprintf(prefix, sizeof prefix, "%s%03d", code.c_str(), row);
        std::string line = prefix;
        for (int column = 1; column <= 200; ++column) {
            line += field(column, row);
        }
        file += encoded(line) + lineEnd;
    }
    return file;
}

std::filesystem::path SheetBuilder::writeTo(const std::filesystem::path& path) const {
    writeBytes(path, bytes());
    return path;
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write fixture " + path.string());
    }
}

std::string bytesOf(const std::filesystem::path& path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

namespace {

// Every folder of one test process lies under this one, which goes when the process's tests end,
// so runs leave nothing behind in the temporary folder.
std::filesystem::path processFolder() {
    return std::filesystem::path(::testing::TempDir()) / "tolmar-tests" / std::to_string(getpid());
}

class RemoveTestFolders : public ::testing::Environment {
  public:
    void TearDown() override {
        // With an error code, a failed deletion does not throw after the tests are done.
        std::error_code ignored;
        std::filesystem::remove_all(processFolder(), ignored);
    }
};

// The initialiser runs before main, in time for RUN_ALL_TESTS; GoogleTest owns the object and
// deletes it.
const auto* const kRemoveTestFolders = ::testing::AddGlobalTestEnvironment(new RemoveTestFolders);

}  // namespace

std::filesystem::path freshFolder(const std::string& name) {
    // Null outside a running test, so call this only from within one.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path folder =
        processFolder() / (std::string(test->test_suite_name()) + "." + test->name() + "." + name);
    // A second call with the same name in one test empties the folder again.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace fixture
