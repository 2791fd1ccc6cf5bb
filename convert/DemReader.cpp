#include "DemReader.h"

#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "ConvertError.h"
#include "TupleList.h"
#include "XmlText.h"

namespace convert {

namespace {

// Far above the 2250 × 1500 of a sheet of 5 m cells; a larger envelope is a broken file, and
// refusing it keeps a typing error in a number from asking for gigabytes.
constexpr std::int64_t kLargestGrid = 4096 * 4096;

struct GridIndex {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

std::string utf8(const QString& s) {
    return s.toStdString();
}

// Reads the document's structure with QXmlStreamReader, but the tuple list, which is nearly all
// of a file's bytes, with our own scanner: the XML reader would take several times longer over
// those megabytes of "地表面,123.45" than everything else together. The reader is given the text
// one piece at a time, each up to the next '>', so when it reports the tuple list's start tag it
// has been given nothing beyond it; the scanner then reads the list's text and the reader goes on
// at the end tag, as if the element had been empty.
class DemReader {
  public:
    DemReader(std::string_view document, const std::string& source)
        : document_(document), source_(source) {}

    DemTile read() {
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
                auto line = xml_.lineNumber() + std::count(skipped_.begin(), skipped_.end(), '\n');
                fail("XMLとして読めません（" + std::to_string(line) +
                     "行目: " + utf8(xml_.errorString()) + "）");
            }
            switch (token) {
                case QXmlStreamReader::StartElement:
                    startElement();
                    break;
                case QXmlStreamReader::EndElement:
                    endElement();
                    break;
                case QXmlStreamReader::Characters:
                    elementText_ += xml_.text();
                    break;
                case QXmlStreamReader::EndDocument:
                    return tile();
                default:
                    break;
            }
        }
    }

  private:
    [[noreturn]] void fail(const std::string& reason) const {
        throw ConvertError(source_ + "\n" + reason);
    }

    bool feed() {
        if (fed_ == document_.size()) {
            return false;
        }
        std::size_t close = document_.find('>', fed_);
        std::size_t end = close == std::string_view::npos ? document_.size() : close + 1;
        QString piece =
            QString::fromUtf8(document_.data() + fed_, static_cast<qsizetype>(end - fed_));
        fedCharacters_ += piece.size();
        xml_.addData(piece);
        fed_ = end;
        return true;
    }

    void startElement() {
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
            auto [columns, rows] = gridSize();
            metres_.reserve(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
            tuplesReadDirectly_ = readTuplesDirectly();
        }
    }

    void endElement() {
        QString name = std::move(open_.back());
        open_.pop_back();
        QString content = elementText_.trimmed();
        elementText_.clear();
        const QString parent = open_.empty() ? QString() : open_.back();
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
            readTuples(content.toStdString());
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
        skipped_ = list;
        fed_ += markup;
        return true;
    }

    void readTuples(std::string_view list) {
        try {
            readTupleList(list, metres_);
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
        std::int64_t columns = high_->x - low_->x + 1;
        std::int64_t rows = high_->y - low_->y + 1;
        if (columns < 1 || rows < 1 || columns > kLargestGrid / rows) {
            fail("gml:GridEnvelopeの大きさ " + std::to_string(columns) + "×" +
                 std::to_string(rows) + " が読めません");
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
            GridIndex at{start_->x - low_->x, start_->y - low_->y};
            if (at.x < 0 || at.x >= columns || at.y < 0 || at.y >= rows) {
                fail("gml:startPointが格子の外にあります");
            }
            first = at.y * columns + at.x;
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
    QXmlStreamReader xml_;
    std::size_t fed_ = 0;        // bytes of the document given to the reader
    qint64 fedCharacters_ = 0;   // the same, in the reader's UTF-16 units
    std::string_view skipped_;   // the tuple list's text, never given to the reader
    std::vector<QString> open_;  // local names of the elements open now, outermost first
    QString elementText_;
    int demElements_ = 0;
    std::optional<Mesh> mesh_;
    std::optional<GridIndex> low_;
    std::optional<GridIndex> high_;
    std::optional<GridIndex> start_;
    std::string datum_;
    int year_ = 0;
    bool tupleListSeen_ = false;
    bool tuplesReadDirectly_ = false;
    std::vector<float> metres_;
};

}  // namespace

DemTile readDemTile(std::string_view bytes, const std::string& source) {
    XmlText document(bytes, source);
    return DemReader(document.utf8(), source).read();
}

}  // namespace convert
