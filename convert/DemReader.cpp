#include "DemReader.h"

#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "ConvertError.h"
#include "TupleList.h"
#include "XmlText.h"

namespace convert {

namespace {

// The agency's largest grids are DEM10's 1125 × 750 cells of a second-level mesh and DEM5's
// 225 × 150 of a third-level one (1125 × 750 per mesh is also what 5 m cells over a second-level
// mesh would take at half that size). Twice DEM10's size each way leaves room for any product
// to come; a larger envelope is a broken or hostile file, and refusing it keeps a number in it
// from asking for gigabytes.
constexpr std::int64_t kWidestGrid = 2250;
constexpr std::int64_t kTallestGrid = 1500;

// A code, a pair of grid indices or a date is a few characters; the text of an element the
// reader looks at is refused beyond this, and the text of any other element is not kept at all.
constexpr qsizetype kLongestElementText = 4096;
// A DEM file nests its elements seven deep.
constexpr std::size_t kDeepestNesting = 64;
// A DEM file declares no entities. Whatever a document's DTD declares, all its references
// together may expand to this many characters: the XML reader's own limit is per reference only.
constexpr qint64 kEntityExpansionBudget = 1 << 20;
// A partial tuple carried from one piece of text to the next; real tuples are some 20 bytes.
constexpr std::size_t kLongestTuple = 1024;

struct GridIndex {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

std::string utf8(const QString& s) {
    return s.toStdString();
}

bool isXmlBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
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
// of a file's bytes, with our own scanner: the XML reader would take several times longer over
// those megabytes of "地表面,123.45" than everything else together. The reader is given the text
// one piece at a time, each up to the next '>', so when it reports the tuple list's start tag it
// has been given nothing beyond it; the scanner then reads the list's text and the reader goes on
// at the end tag, as if the element had been empty.
class DemReader {
  public:
    DemReader(std::string_view document, const std::string& source, bool headOnly)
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
                    fail("XMLが途中で終わっています");
                }
                continue;
            }
            if (xml_.hasError()) {
                // The reader counts only the lines it was given.
                auto line = xml_.lineNumber() + skippedLines_;
                fail("XMLとして読めません（" + std::to_string(line) +
                     "行目: " + utf8(xml_.errorString()) + "）");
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
        if (fed_ == document_.size()) {
            return false;
        }
        std::size_t close = document_.find('>', fed_);
        std::size_t end = close == std::string_view::npos ? document_.size() : close + 1;
        std::string_view piece = document_.substr(fed_, end - fed_);
        chargeEntityReferences(piece);
        QString text = QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
        fedCharacters_ += text.size();
        xml_.addData(text);
        fed_ = end;
        return true;
    }

    // What each declared entity costs a reference at most: its value, or the reader's limit when
    // the value refers to other entities.
    void entityDeclarations() {
        for (const QXmlStreamEntityDeclaration& entity : xml_.entityDeclarations()) {
            const QString value = entity.value().toString();
            const qint64 cost = value.contains(u'&')
                                    ? xml_.entityExpansionLimit()
                                    : std::min<qint64>(value.size(), xml_.entityExpansionLimit());
            entityCost_[entity.name().toString().toStdString()] = cost;
        }
    }

    // Counted before the reader is given the piece, so nothing is expanded beyond the budget.
    void chargeEntityReferences(std::string_view piece) {
        if (entityCost_.empty()) {
            return;
        }
        for (std::size_t at = piece.find('&'); at != std::string_view::npos;
             at = piece.find('&', at + 1)) {
            std::size_t end = piece.find(';', at);
            if (end == std::string_view::npos) {
                break;
            }
            auto entity = entityCost_.find(std::string(piece.substr(at + 1, end - at - 1)));
            if (entity != entityCost_.end()) {
                entityExpansion_ += entity->second;
            }
        }
        if (entityExpansion_ > kEntityExpansionBudget) {
            fail("実体参照を展開すると" + std::to_string(kEntityExpansionBudget) +
                 "文字を超えます");
        }
    }

    void startElement() {
        if (!open_.empty() && holdsTextOnly(open_.back())) {
            fail("要素<" + utf8(open_.back()) + ">の中に要素<" + utf8(xml_.name().toString()) +
                 ">があります。数値標高モデルのファイルではありません");
        }
        if (open_.size() == kDeepestNesting) {
            fail("要素の入れ子が" + std::to_string(kDeepestNesting) + "段より深くなっています");
        }
        open_.push_back(xml_.name().toString());
        elementText_.clear();
        const QString& name = open_.back();
        if (name == u"DEM" && ++demElements_ > 1) {
            fail("DEMが二つ以上あるファイルには対応していません");
        } else if (name == u"Envelope" && datum_.empty()) {
            datum_ = datumOf(xml_.attributes().value(QLatin1String("srsName")).toString());
        } else if (name == u"sequenceRule") {
            QString order = xml_.attributes().value(QLatin1String("order")).toString();
            if (!order.isEmpty() && order != u"+x-y") {
                fail("gml:sequenceRuleの並び順「" + utf8(order) +
                     "」には対応していません（+x-yのみ）");
            }
        } else if (name == u"tupleList") {
            if (tupleListSeen_) {
                fail("gml:tupleListが二つ以上あります");
            }
            tupleListSeen_ = true;
            if (headOnly_) {
                return;
            }
            auto [columns, rows] = gridSize();
            cells_ = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
            metres_.reserve(cells_);
            tuplesReadDirectly_ = readTuplesDirectly();
        }
    }

    void characters() {
        if (open_.empty()) {
            return;
        }
        if (open_.back() == u"tupleList") {
            readTupleText(xml_.text().toString().toStdString());
        } else if (holdsTextOnly(open_.back())) {
            if (elementText_.size() + xml_.text().size() > kLongestElementText) {
                fail("要素<" + utf8(open_.back()) + ">の中身が" +
                     std::to_string(kLongestElementText) + "文字より長くなっています");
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
                fail("要素<" + utf8(name) + ">が二つ以上あります");
            }
        }
        if (name == u"mesh") {
            mesh_ = parseMesh(utf8(content));
            if (!mesh_) {
                fail("メッシュコード「" + utf8(content) + "」が読めません（6桁か8桁の数字）");
            }
        } else if (name == u"low" && parent == u"GridEnvelope") {
            low_ = gridIndex(content, "gml:low");
        } else if (name == u"high" && parent == u"GridEnvelope") {
            high_ = gridIndex(content, "gml:high");
        } else if (name == u"startPoint") {
            start_ = gridIndex(content, "gml:startPoint");
        } else if (name == u"sequenceRule" && !content.isEmpty() && content != u"Linear") {
            fail("gml:sequenceRule「" + utf8(content) + "」には対応していません（Linearのみ）");
        } else if (name == u"timePosition" && parent == u"devDate") {
            year_ = content.left(4).toInt();
        } else if (name == u"tupleList" && !tuplesReadDirectly_) {
            readTuples(tupleCarry_);
            tupleCarry_.clear();
        }
    }

    // False when the list must be left to the XML reader: when the reader has already been given
    // part of it, when the element is empty (<gml:tupleList/>), or when the list holds character
    // references, comments or CDATA sections.
    bool readTuplesDirectly() {
        if (xml_.characterOffset() != fedCharacters_ || document_.substr(0, fed_).ends_with("/>")) {
            return false;
        }
        std::string_view rest = document_.substr(fed_);
        std::size_t markup = rest.find('<');
        if (markup == std::string_view::npos || !rest.substr(markup).starts_with("</")) {
            return false;
        }
        std::string_view list = rest.substr(0, markup);
        if (list.find('&') != std::string_view::npos) {
            return false;
        }
        readTuples(list);
        skippedLines_ = std::count(list.begin(), list.end(), '\n');
        fed_ += markup;
        return true;
    }

    // Text of a tuple list the XML reader reports piece by piece: the tuples complete in it are
    // read at once, the last, which may go on in the next piece, is carried over.
    void readTupleText(std::string text) {
        tupleCarry_ += text;
        auto lastBlank = std::find_if(tupleCarry_.rbegin(), tupleCarry_.rend(), isXmlBlank);
        const auto complete = static_cast<std::size_t>(tupleCarry_.rend() - lastBlank);
        readTuples(std::string_view(tupleCarry_).substr(0, complete));
        tupleCarry_.erase(0, complete);
        if (tupleCarry_.size() > kLongestTuple) {
            fail("gml:tupleListの" + std::to_string(metres_.size() + 1) + "番目の値が" +
                 std::to_string(kLongestTuple) + "バイトより長くなっています");
        }
    }

    void readTuples(std::string_view list) {
        try {
            readTupleList(list, metres_, cells_);
        } catch (const TupleListTooLong&) {
            auto [columns, rows] = gridSize();
            fail("gml:tupleListに値が" + std::to_string(cells_ + 1) +
                 "個以上ありますが、gml:GridEnvelopeの" + std::to_string(columns) + "×" +
                 std::to_string(rows) + "セルには" + std::to_string(cells_) + "個しか入りません");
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
        fail("srsName「" + utf8(srsName) +
             "」の測地系には対応していません（JGD2000、JGD2011、JGD2024）");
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
            fail(std::string(element) + "「" + utf8(content) +
                 "」が「x y」の二つの整数ではありません");
        }
        return index;
    }

    std::pair<int, int> gridSize() const {
        if (!low_ || !high_) {
            fail("gml:tupleListの前にgml:GridEnvelope（gml:lowとgml:high）がありません");
        }
        // high − low + 1, which for indices near the 64-bit limits does not fit.
        std::int64_t columns = 0;
        std::int64_t rows = 0;
        if (__builtin_sub_overflow(high_->x, low_->x, &columns) ||
            __builtin_add_overflow(columns, 1, &columns) ||
            __builtin_sub_overflow(high_->y, low_->y, &rows) ||
            __builtin_add_overflow(rows, 1, &rows)) {
            fail("gml:GridEnvelopeの大きさが数えられません（gml:low「" + std::to_string(low_->x) +
                 " " + std::to_string(low_->y) + "」、gml:high「" + std::to_string(high_->x) + " " +
                 std::to_string(high_->y) + "」）");
        }
        if (columns < 1 || rows < 1) {
            fail("gml:GridEnvelopeの大きさ " + std::to_string(columns) + "×" +
                 std::to_string(rows) + " が読めません");
        }
        if (columns > kWidestGrid || rows > kTallestGrid) {
            fail("gml:GridEnvelopeの大きさ " + std::to_string(columns) + "×" +
                 std::to_string(rows) + " は数値標高モデルの格子として大きすぎます（" +
                 std::to_string(kWidestGrid) + "×" + std::to_string(kTallestGrid) + "まで）");
        }
        return {static_cast<int>(columns), static_cast<int>(rows)};
    }

    DemTile tile() {
        if (!mesh_) {
            fail("メッシュコード（mesh）がありません。数値標高モデルのファイルではありません");
        }
        if (!tupleListSeen_) {
            fail("gml:tupleListがありません");
        }
        if (datum_.empty()) {
            fail("srsNameがなく、測地系がわかりません");
        }
        auto [columns, rows] = gridSize();
        const std::int64_t cells = static_cast<std::int64_t>(columns) * rows;
        std::int64_t first = 0;
        if (start_) {
            // Compared before subtracting, so that no index near the 64-bit limits overflows.
            if (start_->x < low_->x || start_->x > high_->x || start_->y < low_->y ||
                start_->y > high_->y) {
                fail("gml:startPointが格子の外にあります");
            }
            first = (start_->y - low_->y) * columns + (start_->x - low_->x);
        }
        const auto given = static_cast<std::int64_t>(metres_.size());
        if (first + given > cells) {
            fail("gml:tupleListに値が" + std::to_string(given) +
                 "個ありますが、gml:GridEnvelopeの" + std::to_string(columns) + "×" +
                 std::to_string(rows) + "セルには" + (first > 0 ? "gml:startPointから" : "") +
                 std::to_string(cells - first) + "個しか入りません");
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

    std::string_view document_;
    const std::string& source_;
    const bool headOnly_;
    QXmlStreamReader xml_;
    std::size_t fed_ = 0;        // bytes of the document given to the reader
    qint64 fedCharacters_ = 0;   // the same, in the reader's UTF-16 units
    qint64 skippedLines_ = 0;    // in the tuple list's text, never given to the reader
    std::vector<QString> open_;  // local names of the elements open now, outermost first
    QString elementText_;        // of the innermost element, when it is one that holds text
    std::map<std::string, qint64> entityCost_;  // by declared entity name
    qint64 entityExpansion_ = 0;
    int demElements_ = 0;
    std::optional<Mesh> mesh_;
    std::optional<GridIndex> low_;
    std::optional<GridIndex> high_;
    std::optional<GridIndex> start_;
    std::string datum_;
    int year_ = 0;
    bool tupleListSeen_ = false;
    bool tuplesReadDirectly_ = false;
    std::size_t cells_ = 0;   // of the grid, as many as the tuple list may fill
    std::string tupleCarry_;  // a tuple the XML reader has given part of
    std::vector<float> metres_;
};

}  // namespace

DemTile readDemTile(std::string_view bytes, const std::string& source) {
    XmlText document(bytes, source);
    return DemReader(document.utf8(), source, false).read();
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
        return DemReader(document.utf8(), source, true).head();
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

}  // namespace convert
