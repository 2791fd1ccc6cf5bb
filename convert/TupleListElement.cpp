#include "convert/TupleListElement.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <exception>

#include "convert/TupleList.h"

namespace convert {

namespace {

// Real tuples are some 20 bytes; one carried across markup is refused beyond this.
constexpr std::size_t kLongestTuple = 1024;
// A reference or an element's name is a few bytes; one that runs on beyond this is no markup a
// DEM file holds.
constexpr std::size_t kLongestMarkup = 1 << 16;
constexpr std::string_view kCdataOpening = "<![CDATA[";

bool isXmlBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

[[noreturn]] void fail(const std::string& reason) {
    throw TupleListError(reason);
}

// Text that arrives in parts: tuples complete in a part are read from it directly; a tuple cut by
// markup is carried into the next part.
class TupleText {
  public:
    TupleText(std::vector<float>& metres, std::size_t capacity)
        : metres_(metres), capacity_(capacity) {}

    void add(std::string_view text) {
        if (!carry_.empty()) {
            auto blank = std::find_if(text.begin(), text.end(), isXmlBlank);
            carry_.append(text.begin(), blank);
            checkCarry();
            if (blank == text.end()) {
                return;
            }
            finish();
            text.remove_prefix(static_cast<std::size_t>(blank - text.begin()));
        }
        auto lastBlank = std::find_if(text.rbegin(), text.rend(), isXmlBlank);
        const auto complete = static_cast<std::size_t>(text.rend() - lastBlank);
        readTupleList(text.substr(0, complete), metres_, capacity_);
        carry_ = text.substr(complete);
        checkCarry();
    }

    void finish() {
        readTupleList(carry_, metres_, capacity_);
        carry_.clear();
    }

  private:
    void checkCarry() const {
        if (carry_.size() > kLongestTuple) {
            fail("Value " + std::to_string(metres_.size() + 1) + " is longer than " +
                 std::to_string(kLongestTuple) + " bytes");
        }
    }

    std::vector<float>& metres_;
    const std::size_t capacity_;
    std::string carry_;
};

// The characters of a reference (the name between '&' and ';').
std::string referenced(std::string_view name, DeclaredEntities& entities) {
    if (name.starts_with('#')) {
        const bool hex = name.starts_with("#x");
        std::string_view digits = name.substr(hex ? 2 : 1);
        unsigned code = 0;
        auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            fail("Cannot read the character reference \"&" + std::string(name) + ";\"");
        }
        const char32_t character = code;
        return QString::fromUcs4(&character, 1).toStdString();
    }
    static const std::map<std::string_view, std::string> kPredefined = {
        {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}};
    if (auto predefined = kPredefined.find(name); predefined != kPredefined.end()) {
        return predefined->second;
    }
    auto declared = entities.values.find(std::string(name));
    if (declared == entities.values.end()) {
        fail("The entity \"&" + std::string(name) + ";\" is not declared");
    }
    const std::string& value = declared->second;
    const std::size_t characters = static_cast<std::size_t>(QString::fromStdString(value).size());
    if (value.find_first_of("&<") != std::string::npos) {
        fail("References and tags inside the entity \"&" + std::string(name) +
             ";\" are not supported");
    }
    if (characters > entities.expansionLeft) {
        fail("Expanding the entity references gives more than " +
             std::to_string(kEntityExpansionBudget) + " characters");
    }
    entities.expansionLeft -= characters;
    return value;
}

}  // namespace

std::size_t readTupleListElement(TextWindow& window, DeclaredEntities& entities,
                                 std::vector<float>& metres, std::size_t capacity) {
    TupleText tuples(metres, capacity);
    std::size_t lineEnds = 0;
    // The reader moves past `count` bytes of the list, counting its line ends.
    auto pass = [&](std::size_t count) {
        const std::string_view passed = window.rest().substr(0, count);
        lineEnds += static_cast<std::size_t>(std::count(passed.begin(), passed.end(), '\n'));
        window.advance(count);
    };
    // Holds the rest until it has `closing` at or after `from`, or fails naming the markup; the
    // markup stands at the start of the rest. Markup that would take more than a token's length
    // to end does not end as far as this reader goes.
    auto endOf = [&](std::string_view closing, std::size_t from, const char* what) {
        while (true) {
            const std::size_t end = window.rest().find(closing, from);
            if (end != std::string_view::npos) {
                return end;
            }
            if (window.rest().size() > kLongestMarkup || !window.more()) {
                fail("A " + std::string(what) + " that does not end");
            }
        }
    };
    // Markup that may run long, a comment or a CDATA section, is passed a window at a time:
    // what lies before its closing, but for the few bytes the closing might begin with, goes to
    // the tuples when it is text, and is let go. A section that does not end is refused as such,
    // whatever its text holds, as when the section was found whole before its text was read.
    auto passLong = [&](std::string_view closing, std::size_t from, const char* what,
                        bool isText) {
        std::exception_ptr refused;
        auto add = [&](std::string_view text) {
            if (!isText || refused) {
                return;
            }
            try {
                tuples.add(text);
            } catch (const TupleListError&) {
                refused = std::current_exception();
            }
        };
        while (true) {
            const std::string_view rest = window.rest();
            const std::size_t end = rest.find(closing, from);
            if (end != std::string_view::npos) {
                add(rest.substr(from, end - from));
                pass(end + closing.size());
                if (refused) {
                    std::rethrow_exception(refused);
                }
                return;
            }
            const std::size_t keep = std::min(rest.size() - from, closing.size() - 1);
            const std::size_t through = rest.size() - keep;
            add(rest.substr(from, through - from));
            pass(through);
            from = 0;
            if (!window.more()) {
                fail("A " + std::string(what) + " that does not end");
            }
        }
    };
    while (true) {
        std::string_view rest = window.rest();
        const std::size_t tag = rest.find('<');
        const std::size_t markup = std::min(tag, rest.substr(0, tag).find('&'));
        if (markup == std::string_view::npos) {
            tuples.add(rest);
            pass(rest.size());
            if (!window.more()) {
                fail("gml:tupleList has no end tag");
            }
            continue;
        }
        tuples.add(rest.substr(0, markup));
        pass(markup);
        window.hold(kCdataOpening.size());
        rest = window.rest();
        if (rest.starts_with("</")) {
            tuples.finish();
            return lineEnds;
        }
        if (rest.starts_with('&')) {
            const std::size_t end = endOf(";", 0, "reference");
            const std::string characters = referenced(window.rest().substr(1, end - 1), entities);
            pass(end + 1);
            tuples.add(characters);
        } else if (rest.starts_with("<!--")) {
            passLong("-->", 0, "comment", false);
        } else if (rest.starts_with("<?")) {
            passLong("?>", 0, "processing instruction", false);
        } else if (rest.starts_with(kCdataOpening)) {
            passLong("]]>", kCdataOpening.size(), "CDATA section", true);
        } else {
            window.hold(kLongestMarkup);
            rest = window.rest();
            const std::size_t name = rest.find_first_of(" \t\r\n/>");
            fail("An element <" + std::string(rest.substr(1, name - 1)) +
                 "> inside <tupleList>; not an elevation model file");
        }
    }
}

}  // namespace convert
