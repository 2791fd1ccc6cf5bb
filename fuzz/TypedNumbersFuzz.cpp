// The parsers of what people type as numbers, one chosen by an input's first byte and given the
// rest as text: each either refuses with the exception it documents or gives what it promises
// (finite values within their ranges). Any other exception, or a broken promise, is a finding.
// A parser of typed text joins with one line in kParsers; the strike and dip notation is one.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "geology/AttitudeNotation.h"
#include "geology/BedSequence.h"
#include "memtool/CliSupport.h"
#include "memtool/OptionNumbers.h"
#include "numbers/TypedNumbers.h"

namespace {

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// What the C library reads from the same text, in the C locale the fuzzer runs in: for a text
// the strict reader takes, the very same value.
void checkDecimal(const std::string& text) {
    const std::optional<double> value = numbers::readDecimal(text);
    if (!value) {
        return;
    }
    require(std::isfinite(*value));
    require(text.find_first_not_of("0123456789+-.eE") == std::string::npos);
    char* end = nullptr;
    require(std::strtod(text.c_str(), &end) == *value && *end == '\0');
    require(numbers::readDecimal(numbers::plainText(*value)) == *value);
}

void checkWhole(const std::string& text) {
    const std::optional<long long> value = numbers::readWhole(text);
    if (!value) {
        return;
    }
    require(text.find_first_not_of("0123456789+-") == std::string::npos);
    char* end = nullptr;
    errno = 0;
    require(std::strtoll(text.c_str(), &end, 10) == *value && *end == '\0' && errno == 0);
}

void checkOptionNumbers(const std::string& text) {
    using namespace memtool;
    for (const NumberRule& rule :
         {kJobs, kDrawingInterval, kSectionExaggeration, kLayerInterval, kBoard, kModelExaggeration,
          kMinimumArea, kBase, kStatedElevation, kScale}) {
        try {
            const double value = strictNumber(text, rule);
            require(value >= rule.lowest && value <= rule.highest);
            require(!rule.whole || value == std::floor(value));
            // The option's variable receives that very value from CLI11's own conversion.
            std::string converted = text;
            require(strictly(rule)(converted).empty());
            if (*rule.prefix == '\0' && rule.whole) {
                long long received = 0;
                require(CLI::detail::lexical_cast(converted, received) &&
                        static_cast<double>(received) == value);
            } else if (*rule.prefix == '\0') {
                double received = 0;
                require(CLI::detail::lexical_cast(converted, received) && received == value);
            }
        } catch (const UsageError&) {
        }
    }
}

void checkPoint(const std::string& text) {
    using namespace memtool;
    for (const PositionRange& range : {kMapPositions, kOverviewPositions}) {
        try {
            const auto [x, y] = parsePoint(text, "--at", range);
            require(x >= 0 && x <= range.side && y >= 0 && y <= range.side);
        } catch (const UsageError&) {
        }
    }
}

void checkThicknesses(const std::string& text) {
    try {
        const std::vector<double> beds = geology::parseThicknesses(text);
        require(!beds.empty() && beds.size() <= geology::kMostBeds);
        double total = 0;
        for (double bed : beds) {
            require(std::isfinite(bed) && bed > 0);
            total += bed;
        }
        require(total <= geology::kThickestSequenceMetres);
    } catch (const std::invalid_argument&) {
    }
}

// A strike and a dip, the text before the first '|' and the rest: an attitude read is a plane,
// its dip direction a quarter turn from its strike, and the strike written as the files write it
// reads back as the same line.
void checkAttitude(const std::string& text) {
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos) {
        return;
    }
    try {
        const geology::Attitude attitude =
            geology::parseAttitude(text.substr(0, bar), text.substr(bar + 1), {});
        require(attitude.strike >= 0 && attitude.strike < 360);
        require(attitude.dipDirection >= 0 && attitude.dipDirection < 360);
        require(attitude.dip >= 0 && attitude.dip <= 90);
        const double across = std::fmod(attitude.dipDirection - attitude.strike + 360, 360);
        require(std::abs(across - 90) < 1e-9 || std::abs(across - 270) < 1e-9);
        const geology::Attitude written = geology::parseAttitude(
            geology::quadrantStrike(attitude.strike, "°"), "0", {});
        const double apart = std::fmod(written.strike - attitude.strike + 720, 180);
        require(apart < 1e-9 || apart > 180 - 1e-9);
    } catch (const geology::NotationError&) {
    }
}

struct Parser {
    char key;  // the input's first byte
    void (*check)(const std::string& text);
};
constexpr Parser kParsers[] = {
    {'d', checkDecimal}, {'w', checkWhole},       {'n', checkOptionNumbers},
    {'p', checkPoint},   {'b', checkThicknesses}, {'a', checkAttitude},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    for (const Parser& parser : kParsers) {
        if (parser.key == static_cast<char>(data[0])) {
            parser.check(text);
        }
    }
    return 0;
}
