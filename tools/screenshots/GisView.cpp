/*
 * Draws a picture and GeoJSON shapes on one canvas, each placed by its own coordinates, so a
 * disagreement between the files shows as an offset. The constructor reads everything, derives the
 * picture's edges from the world file and fixes the widget's size; a file that cannot be opened
 * ends the run through fail(). Painting then sends picture corners, shapes and grid lines alike
 * through onScreen(), the one place where degrees become pixels.
 */
#include "tools/screenshots/GisView.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>

#include "tools/screenshots/Driving.h"

namespace screenshots {

namespace {

constexpr double kScale = 1.5;  // screen pixels per picture pixel
constexpr int kMargin = 64;

QString minutesText(double degrees, const char* hemisphere) {
    // The small tolerance catches a sum that lands just under a whole degree: 138.9999999999 gives
    // 139°00′, where a plain floor would give 138°60′.
    int whole = static_cast<int>(std::floor(degrees + 1e-9));
    int minutes = static_cast<int>(std::lround((degrees - whole) * 60));
    return QString("%1°%2′%3").arg(whole).arg(minutes, 2, 10, QChar('0')).arg(hemisphere);
}

}  // namespace

GisView::GisView(const QString& picture, const QString& geojson) : picture_(picture) {
    if (picture_.isNull()) {
        fail("no picture " + picture);
    }
    QFileInfo info(picture);
    // The world file shares the picture's name up to the last dot: gotemba-trace.bmp needs
    // gotemba-trace.bpw in the same folder.
    QFile world(info.path() + "/" + info.completeBaseName() + ".bpw");
    if (!world.open(QIODevice::ReadOnly)) {
        fail("no world file beside " + picture);
    }
    QTextStream lines(&world);
    for (double& value : world_) {
        lines >> value;
    }
    QFile vectors(geojson);
    if (!vectors.open(QIODevice::ReadOnly)) {
        fail("no trace " + geojson);
    }
    QJsonObject collection = QJsonDocument::fromJson(vectors.readAll()).object();
    features_ = collection["features"].toArray();
    caption_ = info.fileName() + " + " + QFileInfo(geojson).fileName() + "   " +
               collection["crs"].toObject()["properties"].toObject()["name"].toString();
    // The picture's corners, from the centre of its top-left pixel.
    west_ = world_[4] - world_[0] / 2;
    // world_[3] is negative for a picture with north at the top, so subtracting half of it moves
    // north from the pixel's centre to its edge. The terms world_[1] and world_[2] are not used,
    // so the picture must not be rotated.
    north_ = world_[5] - world_[3] / 2;
    east_ = west_ + world_[0] * picture_.width();
    south_ = north_ + world_[3] * picture_.height();
    setWindowTitle("GIS view");
    setFixedSize(static_cast<int>(picture_.width() * kScale) + 2 * kMargin,
                 static_cast<int>(picture_.height() * kScale) + 2 * kMargin + 20);
}

QPointF GisView::onScreen(double lon, double lat) const {
    // Dividing by the signed pixel size gives picture pixels from the top-left corner: 10 pixels
    // east of west_ lands at x = 64 + 10 * 1.5 = 79. The extra 20 in y leaves room for the
    // caption.
    return {kMargin + (lon - west_) / world_[0] * kScale,
            kMargin + 20 + (lat - north_) / world_[3] * kScale};
}

void GisView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(236, 236, 236));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawText(QPointF(kMargin, 24), caption_);
    painter.drawImage(QRectF(onScreen(west_, north_), onScreen(east_, south_)), picture_);

    for (const QJsonValue& value : features_) {
        QJsonObject geometry = value.toObject()["geometry"].toObject();
        auto pathOf = [this](const QJsonArray& points, bool closed) {
            QPainterPath path;
            for (qsizetype k = 0; k < points.size(); ++k) {
                QJsonArray p = points[k].toArray();
                // GeoJSON puts longitude before latitude.
                QPointF at = onScreen(p[0].toDouble(), p[1].toDouble());
                k == 0 ? path.moveTo(at) : path.lineTo(at);
            }
            if (closed) {
                path.closeSubpath();
            }
            return path;
        };
        if (geometry["type"] == "Polygon") {
            QPainterPath area;
            for (const QJsonValue& ring : geometry["coordinates"].toArray()) {
                area.addPath(pathOf(ring.toArray(), true));
            }
            // All rings share one path, so with this rule an inner ring cuts a hole instead of
            // being filled over.
            area.setFillRule(Qt::OddEvenFill);
            painter.fillPath(area, QColor(255, 140, 0, 70));
        } else {
            // Any other geometry is read as a single list of positions, the form a LineString has.
            painter.setPen(QPen(QColor(200, 0, 0), 2.5));
            painter.drawPath(pathOf(geometry["coordinates"].toArray(), false));
        }
    }

    // Every minute of longitude and latitude, labelled at the edges.
    painter.setPen(QPen(QColor(40, 40, 160, 150), 1, Qt::DashLine));
    const double minute = 1.0 / 60;
    // Starts at the first whole minute on or inside the west edge. The repeated addition gathers
    // rounding error, which minutesText() absorbs.
    for (double lon = std::ceil(west_ / minute) * minute; lon <= east_; lon += minute) {
        QPointF top = onScreen(lon, north_), bottom = onScreen(lon, south_);
        painter.drawLine(top, bottom);
        painter.drawText(QPointF(top.x() - 28, top.y() - 6), minutesText(lon, "E"));
    }
    for (double lat = std::ceil(south_ / minute) * minute; lat <= north_; lat += minute) {
        QPointF left = onScreen(west_, lat), right = onScreen(east_, lat);
        painter.drawLine(left, right);
        painter.drawText(QPointF(right.x() + 4, right.y() + 4), minutesText(lat, "N"));
    }
}

}  // namespace screenshots
