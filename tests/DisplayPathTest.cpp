#include <gtest/gtest.h>

#include "sheet/DisplayPath.h"

// Names are shown as they are, whatever bytes they hold: what a message or a terminal would act
// on, or lose, is escaped; everything else is left as it stands.
TEST(DisplayPath, ControlCharactersAndBytesThatAreNoTextAreEscaped) {
    const struct {
        std::string path, shown;
    } cases[] = {
        {"/data/523877.mem", "/data/523877.mem"},
        {"/データ/御殿場.mem", "/データ/御殿場.mem"},
        {"/tmp/a\x01\x1b[2J\x7f.mem", "/tmp/a\\x01\\x1b[2J\\x7f.mem"},
        {"/tmp/a\tb\rc\nd.mem", "/tmp/a\\x09b\\x0dc\\x0ad.mem"},
        {"/tmp/\xc2\x85next.mem", "/tmp/\\u0085next.mem"},    // C1 NEXT LINE
        {"/tmp/\xe2\x80\xaetxt.mem", "/tmp/\\u202etxt.mem"},  // right-to-left override
        {"/tmp/\xe2\x81\xa6x\xe2\x81\xa9.mem", "/tmp/\\u2066x\\u2069.mem"},  // isolates
        {"/tmp/\x8c\xe4\x93\x61.mem", "/tmp/\\x8c\\xe4\\x93a.mem"},          // CP932, not UTF-8
        {"/tmp/\xc0\xaf.mem", "/tmp/\\xc0\\xaf.mem"},                        // an overlong "/"
        {"/tmp/\xed\xa0\x80.mem", "/tmp/\\xed\\xa0\\x80.mem"},               // a surrogate
        {"/tmp/\xe5\xbe", "/tmp/\\xe5\\xbe"},                                // cut short
        {"/tmp/back\\slash.mem", "/tmp/back\\slash.mem"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sheet::displayPath(c.path), c.shown) << c.shown;
    }
    EXPECT_EQ(sheet::displayPath(std::string("/tmp/\0cut.mem", 13)), "/tmp/\\x00cut.mem");
}
