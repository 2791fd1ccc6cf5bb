#include "convert/TupleListElement.h"

#include <QString>
#include <algorithm>
#include <charconv>

#include "convert/TupleList.h"

namespace convert {

namespace {

// Real tuples are some 20 bytes; one carried across markup is refused beyond this.
constexpr std::size_t kLongestTuple = 1024;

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

std::size_t readTupleListElement(std::string_view content, DeclaredEntities& entities,
                                 std::vector<float>& metres, std::size_t capacity) {
    TupleText tuples(metres, capacity);
    std::size_t at = 0;
    // Where markup that runs to `closing` ends, or a failure naming it.
    auto endOf = [&](std::string_view closing, const char* what) {
        std::size_t end = content.find(closing, at);
        if (end == std::string_view::npos) {
            fail("A " + std::string(what) + " that does not end");
        }
        return end;
    };
    // Searched for apart: a list holds no reference as a rule, and the search for one is made
    // again only once the reader has passed the last found.
    std::size_t reference = content.find('&');
    while (true) {
        if (reference != std::string_view::npos && reference < at) {
            reference = content.find('&', at);
        }
        const std::size_t markup = std::min(content.find('<', at), reference);
        if (markup == std::string_view::npos) {
            fail("gml:tupleList has no end tag");
        }
        tuples.add(content.substr(at, markup - at));
        at = markup;
        std::string_view rest = content.substr(at);
        if (rest.starts_with("</")) {
            tuples.finish();
            return at;
        }
        if (rest.starts_with('&')) {
            const std::size_t end = endOf(";", "reference");
            tuples.add(referenced(content.substr(at + 1, end - at - 1), entities));
            at = end + 1;
        } else if (rest.starts_with("<!--")) {
            at = endOf("-->", "comment") + 3;
        } else if (rest.starts_with("<?")) {
            at = endOf("?>", "processing instruction") + 2;
        } else if (rest.starts_with("<![CDATA[")) {
            at += 9;
            const std::size_t end = endOf("]]>", "CDATA section");
            tuples.add(content.substr(at, end - at));
            at = end + 3;
        } else {
            const std::size_t name = rest.find_first_of(" \t\r\n/>");
            fail("An element <" + std::string(rest.substr(1, name - 1)) +
                 "> inside <tupleList>; not an elevation model file");
        }
    }
}

}  // namespace convert
