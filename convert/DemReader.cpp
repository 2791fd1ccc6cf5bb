#include "convert/DemReader.h"

#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "convert/ConvertError.h"
#include "convert/DemInputs.h"
#include "convert/DocumentStream.h"
#include "convert/HugePages.h"
#include "convert/TextWindow.h"
#include "convert/TupleList.h"
#include "convert/TupleListElement.h"
#include "convert/XmlText.h"

namespace convert {

namespace {

// The agency's largest grids are DEM10's 1125 × 750 cells of a second-level mesh and DEM5's
// 225 × 150 of a third-level one. Twice DEM10's size each way, what 5 m cells over a whole
// second-level mesh would take, leaves room for any product to come; a larger envelope is a
// broken or hostile file, and refusing it keeps a number in it from asking for gigabytes.
constexpr std::int64_t kWidestGrid = 2250;
constexpr std::int64_t kTallestGrid = 1500;

// A code, a pair of grid indices or a date is a few characters; the text of an element the
// reader looks at is refused beyond this, and the text of any other element is not kept at all.
constexpr qsizetype kLongestElementText = 4096;
// A DEM file nests its elements seven deep.
constexpr std::size_t kDeepestNesting = 64;
// Of the text given to the XML reader at one time.
constexpr std::size_t kLongestPiece = 1 << 16;
// Everything but the tuple list is a few kilobytes; the XML reader, which holds a comment, a text
// or a tag whole before it reports it, is never given more than this for one of them.
constexpr std::size_t kLongestToken = 1 << 20;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

struct GridIndex {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

std::string utf8(const QString& s) {
    return s.toStdString();
}

// Elements whose content is text only; an element inside one has no place in a DEM file.
bool holdsTextOnly(const QString& name) {
    for (const char* text :
         {"tupleList", "mesh", "low", "high", "startPoint", "sequenceRule", "timePosition"}) {
        if (name == QLatin1String(text)) {
            return true;
        }
    }
    return false;
}

// Reads the document's structure with QXmlStreamReader, but the tuple list, which is nearly all
// of a file's bytes, with our own scanner (readTupleListElement): the XML reader would take
// several times longer over those megabytes of "地表面,123.45" than everything else together, and
// would hold the whole list, however long, before reporting it. The reader is given the text one
// piece at a time, each up to the next '>', so when it reports the tuple list's start tag it has
// been given nothing beyond it; the scanner then reads the list and the reader goes on at the end
// tag, as if the element had been empty.
class DemReader {
  public:
    DemReader(TextWindow& document, const std::string& source, bool headOnly)
        : document_(document), source_(source), headOnly_(headOnly) {}

    DemTile read() {
        readUpTo(QXmlStreamReader::EndDocument);
        return tile();
    }

    DemHead head() {
        readUpTo(QXmlStreamReader::StartElement);
        if (!mesh_) {
            fail("no mesh before the tuple list");
        }
        auto [columns, rows] = gridSize();
        return {*mesh_, columns, rows};
    }

  private:
    // Reads until the end of the document, or in a head-only read until the tuple list's start.
    void readUpTo(QXmlStreamReader::TokenType last) {
        while (true) {
            QXmlStreamReader::TokenType token = xml_.readNext();
            if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
                if (!feed()) {
                    fail("The XML ends too early");
                }
                continue;
            }
            fedSinceToken_ = 0;
            if (xml_.hasError()) {
                // The reader counts only the lines it was given.
                auto line = xml_.lineNumber() + static_cast<qint64>(skippedLines_);
                fail("Cannot be read as XML (line " + std::to_string(line) + ": " +
                     utf8(xml_.errorString()) + ")");
            }
            switch (token) {
                case QXmlStreamReader::StartElement:
                    startElement();
                    if (last == QXmlStreamReader::StartElement && tupleListSeen_) {
                        return;
                    }
                    break;
                case QXmlStreamReader::EndElement:
                    endElement();
                    break;
                case QXmlStreamReader::Characters:
                    characters();
                    break;
                case QXmlStreamReader::DTD:
                    entityDeclarations();
                    break;
                case QXmlStreamReader::EndDocument:
                    return;
                default:
                    break;
            }
        }
    }

    [[noreturn]] void fail(const std::string& reason) const {
        throw ConvertError(source_ + "\n" + reason);
    }

    bool feed() {
        // A piece and the bytes of a character cut at its end.
        document_.hold(kLongestPiece + 3);
        const std::string_view rest = document_.rest();
        if (rest.empty()) {
            return false;
        }
        // Up to the next '>', but never so much that the reader holds a long comment or text
        // twice over; a cut falls between characters.
        std::size_t end = std::min(rest.size(), kLongestPiece);
        std::size_t close = rest.substr(0, end).find('>');
        if (close != std::string_view::npos) {
            end = close + 1;
        }
        while (end < rest.size() && (rest[end] & 0xC0) == 0x80) {
            ++end;
        }
        std::string_view piece = rest.substr(0, end);
        fedSinceToken_ += piece.size();
        if (fedSinceToken_ > kLongestToken) {
            fail("A comment, string or tag longer than " + std::to_string(kLongestToken >> 20) +
                 " MB; not an elevation model file");
        }
        chargeEntityReferences(piece);
        QString text = QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
        fedCharacters_ += text.size();
        xml_.addData(text);
        fedEnd_ += piece.substr(piece.size() - std::min<std::size_t>(piece.size(), 2));
        fedEnd_.erase(0, fedEnd_.size() - std::min<std::size_t>(fedEnd_.size(), 2));
        document_.advance(end);
        return true;
    }

    void entityDeclarations() {
        for (const QXmlStreamEntityDeclaration& entity : xml_.entityDeclarations()) {
            entities_.values[entity.name().toString().toStdString()] =
                entity.value().toString().toStdString();
        }
    }

    // Counted before the reader is given the piece, so nothing is expanded beyond the budget. A
    // reference costs its entity's value, or the reader's own limit when the value refers to
    // other entities.
    void chargeEntityReferences(std::string_view piece) {
        if (entities_.values.empty()) {
            return;
        }
        for (std::size_t at = piece.find('&'); at != std::string_view::npos;
             at = piece.find('&', at + 1)) {
            std::size_t end = piece.find(';', at);
            if (end == std::string_view::npos) {
                break;
            }
            auto entity = entities_.values.find(std::string(piece.substr(at + 1, end - at - 1)));
            if (entity == entities_.values.end()) {
                continue;
            }
            const auto limit = static_cast<std::size_t>(xml_.entityExpansionLimit());
            const std::size_t cost = entity->second.find('&') != std::string::npos
                                         ? limit
                                         : std::min(entity->second.size(), limit);
            if (cost > entities_.expansionLeft) {
                fail("Expanding the entity references gives more than " +
                     std::to_string(kEntityExpansionBudget) + " characters");
            }
            entities_.expansionLeft -= cost;
        }
    }

    void startElement() {
        if (!open_.empty() && holdsTextOnly(open_.back())) {
            fail("An element <" + utf8(xml_.name().toString()) + "> inside <" + utf8(open_.back()) +
                 ">; not an elevation model file");
        }
        if (open_.size() == kDeepestNesting) {
            fail("Elements nest more than " + std::to_string(kDeepestNesting) + " deep");
        }
        open_.push_back(xml_.name().toString());
        elementText_.clear();
        const QString& name = open_.back();
        if (name == u"DEM" && ++demElements_ > 1) {
            fail("Files with more than one DEM are not supported");
        } else if (name == u"Envelope" && datum_.empty()) {
            datum_ = datumOf(xml_.attributes().value(QLatin1String("srsName")).toString());
        } else if (name == u"sequenceRule") {
            QString order = xml_.attributes().value(QLatin1String("order")).toString();
            if (!order.isEmpty() && order != u"+x-y") {
                fail("The gml:sequenceRule order \"" + utf8(order) +
                     "\" is not supported (only +x-y)");
            }
        } else if (name == u"tupleList") {
            if (tupleListSeen_) {
                fail("More than one gml:tupleList");
            }
            tupleListSeen_ = true;
            if (headOnly_) {
                return;
            }
            auto [columns, rows] = gridSize();
            cells_ = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
            metres_.reserve(cells_);
            adviseHugePages(metres_.data(), metres_.capacity() * sizeof(float));
            readTupleListContent();
        }
    }

    void characters() {
        if (!open_.empty() && holdsTextOnly(open_.back())) {
            if (elementText_.size() + xml_.text().size() > kLongestElementText) {
                fail("The text of <" + utf8(open_.back()) + "> is longer than " +
                     std::to_string(kLongestElementText) + " characters");
            }
            elementText_ += xml_.text();
        }
    }

    void endElement() {
        QString name = std::move(open_.back());
        open_.pop_back();
        QString content = elementText_.trimmed();
        elementText_.clear();
        const QString parent = open_.empty() ? QString() : open_.back();
        if (name == u"mesh" || (parent == u"GridEnvelope" && (name == u"low" || name == u"high"))) {
            // The head read before the tuple list must say what the whole file says.
            if (name == u"mesh" ? mesh_.has_value() : (name == u"low" ? low_ : high_).has_value()) {
                fail("More than one <" + utf8(name) + ">");
            }
        }
        if (name == u"mesh") {
            mesh_ = parseMesh(utf8(content));
            if (!mesh_) {
                fail("Cannot read the mesh code \"" + utf8(content) + "\" (6 or 8 digits)");
            }
        } else if (name == u"low" && parent == u"GridEnvelope") {
            low_ = gridIndex(content, "gml:low");
        } else if (name == u"high" && parent == u"GridEnvelope") {
            high_ = gridIndex(content, "gml:high");
        } else if (name == u"startPoint") {
            start_ = gridIndex(content, "gml:startPoint");
        } else if (name == u"sequenceRule" && !content.isEmpty() && content != u"Linear") {
            fail("The gml:sequenceRule \"" + utf8(content) + "\" is not supported (only Linear)");
        } else if (name == u"timePosition" && parent == u"devDate") {
            year_ = content.left(4).toInt();
        }
    }

    // The reader has been given the document up to the start tag's '>', and reads on at the end
    // tag; the list between is read here, markup and all. An empty element (<gml:tupleList/>)
    // has nothing to read.
    void readTupleListContent() {
        if (fedEnd_.ends_with("/>")) {
            return;
        }
        if (xml_.characterOffset() != fedCharacters_) {
            fail("Cannot read what follows the gml:tupleList start tag");
        }
        try {
            skippedLines_ += readTupleListElement(document_, entities_, metres_, cells_);
        } catch (const TupleListTooLong&) {
            auto [columns, rows] = gridSize();
            fail("gml:tupleList has " + std::to_string(cells_ + 1) +
                 " values or more, but the gml:GridEnvelope's " + std::to_string(columns) + "×" +
                 std::to_string(rows) + " cells hold only " + std::to_string(cells_));
        } catch (const TupleListError& error) {
            fail(error.what());
        }
    }

    std::string datumOf(const QString& srsName) const {
        QString lower = srsName.toLower();
        for (const char* datum : {"jgd2000", "jgd2011", "jgd2024"}) {
            if (lower.contains(QLatin1String(datum))) {
                return QString(datum).toUpper().toStdString();
            }
        }
        fail("The datum of srsName \"" + utf8(srsName) +
             "\" is not supported (JGD2000, JGD2011, JGD2024)");
    }

    GridIndex gridIndex(const QString& content, const char* element) const {
        QStringList parts = content.simplified().split(u' ');
        bool xRead = false;
        bool yRead = false;
        GridIndex index;
        if (parts.size() == 2) {
            index.x = parts[0].toLongLong(&xRead);
            index.y = parts[1].toLongLong(&yRead);
        }
        if (!xRead || !yRead) {
            fail(std::string(element) + " \"" + utf8(content) + "\" is not two integers \"x y\"");
        }
        return index;
    }

    std::pair<int, int> gridSize() const {
        if (!low_ || !high_) {
            fail("No gml:GridEnvelope (gml:low and gml:high) before gml:tupleList");
        }
        // high − low + 1, which for indices near the 64-bit limits does not fit.
        std::int64_t columns = 0;
        std::int64_t rows = 0;
        if (__builtin_sub_overflow(high_->x, low_->x, &columns) ||
            __builtin_add_overflow(columns, 1, &columns) ||
            __builtin_sub_overflow(high_->y, low_->y, &rows) ||
            __builtin_add_overflow(rows, 1, &rows)) {
            fail("Cannot count the size of gml:GridEnvelope (gml:low \"" + std::to_string(low_->x) +
                 " " + std::to_string(low_->y) + "\", gml:high \"" + std::to_string(high_->x) +
                 " " + std::to_string(high_->y) + "\")");
        }
        if (columns < 1 || rows < 1) {
            fail("Cannot read the gml:GridEnvelope size " + std::to_string(columns) + "×" +
                 std::to_string(rows));
        }
        if (columns > kWidestGrid || rows > kTallestGrid) {
            fail("The gml:GridEnvelope size " + std::to_string(columns) + "×" +
                 std::to_string(rows) + " is too large for an elevation model grid (up to " +
                 std::to_string(kWidestGrid) + "×" + std::to_string(kTallestGrid) + ")");
        }
        return {static_cast<int>(columns), static_cast<int>(rows)};
    }

    DemTile tile() {
        if (!mesh_) {
            fail("No mesh code (mesh); not an elevation model file");
        }
        if (!tupleListSeen_) {
            fail("No gml:tupleList");
        }
        if (datum_.empty()) {
            fail("No srsName, so the datum is unknown");
        }
        auto [columns, rows] = gridSize();
        const std::int64_t cells = static_cast<std::int64_t>(columns) * rows;
        std::int64_t first = 0;
        if (start_) {
            // Compared before subtracting, so that no index near the 64-bit limits overflows.
            if (start_->x < low_->x || start_->x > high_->x || start_->y < low_->y ||
                start_->y > high_->y) {
                fail("gml:startPoint lies outside the grid");
            }
            first = (start_->y - low_->y) * columns + (start_->x - low_->x);
        }
        const auto given = static_cast<std::int64_t>(metres_.size());
        if (first + given > cells) {
            fail("gml:tupleList has " + std::to_string(given) +
                 " values, but the gml:GridEnvelope's " + std::to_string(columns) + "×" +
                 std::to_string(rows) + " cells hold only " + std::to_string(cells - first) +
                 (first > 0 ? " from gml:startPoint" : ""));
        }
        DemTile tile;
        tile.source = source_;
        tile.mesh = *mesh_;
        tile.columns = columns;
        tile.rows = rows;
        tile.datum = datum_;
        tile.year = year_;
        constexpr float kNoData = std::numeric_limits<float>::quiet_NaN();
        tile.metres = std::move(metres_);
        tile.metres.insert(tile.metres.begin(), static_cast<std::size_t>(first), kNoData);
        tile.metres.resize(static_cast<std::size_t>(cells), kNoData);
        return tile;
    }

    TextWindow& document_;  // at the first byte not yet given to the reader
    const std::string& source_;
    const bool headOnly_;
    QXmlStreamReader xml_;
    std::string fedEnd_;             // the last two bytes given to the reader
    qint64 fedCharacters_ = 0;       // the characters given, in the reader's UTF-16 units
    std::size_t skippedLines_ = 0;   // line ends of the tuple list, never given to the reader
    std::vector<QString> open_;      // local names of the elements open now, outermost first
    QString elementText_;            // of the innermost element, when it is one that holds text
    std::size_t fedSinceToken_ = 0;  // bytes given since the reader last reported something
    DeclaredEntities entities_{{}, kEntityExpansionBudget};
    int demElements_ = 0;
    std::optional<Mesh> mesh_;
    std::optional<GridIndex> low_;
    std::optional<GridIndex> high_;
    std::optional<GridIndex> start_;
    std::string datum_;
    int year_ = 0;
    bool tupleListSeen_ = false;
    std::size_t cells_ = 0;  // of the grid, as many as the tuple list may fill
    std::vector<float> metres_;
};

}  // namespace

DemTile readDemTile(std::string_view bytes, const std::string& source) {
    XmlText document(bytes, source);
    TextWindow text(document.utf8());
    return DemReader(text, source, false).read();
}

DemTile readDemTile(DocumentStream& stream, const std::string& source) {
    // The declaration says the encoding: a document in UTF-8 is read as it comes, one in
    // Shift_JIS, which only old files are, whole and then as UTF-8.
    TextWindow text(stream);
    text.hold(kLongestPiece);
    std::string_view first = text.rest();
    if (first.starts_with(kUtf8Mark)) {
        text.advance(kUtf8Mark.size());
        first.remove_prefix(kUtf8Mark.size());
    }
    if (!isUtf8Document(first, source)) {
        const std::string bytes = std::string(text.rest()) +
                                  readRest(stream, kLargestDocument - text.rest().size(), source);
        return readDemTile(bytes, source);
    }
    DemTile tile = DemReader(text, source, false).read();
    // What follows the document's end is read too, so that the stream makes its checks of the
    // whole (the size in the zip's directory, the CRC) as for a document read whole.
    std::array<char, 4096> after;
    while (stream.read(after.data(), after.size()) > 0) {
    }
    return tile;
}

std::optional<DemHead> readDemHead(std::string_view firstBytes) {
    const std::string source = "head";
    // Cut where no character of either encoding can be: a line end is never part of a
    // Shift_JIS character.
    if (std::size_t lineEnd = firstBytes.rfind('\n'); lineEnd != std::string_view::npos) {
        firstBytes = firstBytes.substr(0, lineEnd + 1);
    }
    try {
        XmlText document(firstBytes, source);
        TextWindow text(document.utf8());
        std::optional<DemHead> head = DemReader(text, source, true).head();
        head->readAsItComes = document.givenInUtf8();
        return head;
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

}  // namespace convert
