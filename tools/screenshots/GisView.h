#pragma once

#include <QImage>
#include <QJsonArray>
#include <QString>
#include <QWidget>
#include <array>

namespace screenshots {

// A map canvas as a desktop GIS draws one: a world-filed picture put where its world file
// says, GeoJSON lines and polygons where their coordinates say, and a graticule of minutes of
// longitude and latitude. It knows nothing of the sheets: what lines up, the files made so.
class GisView : public QWidget {
  public:
    GisView(const QString& picture, const QString& geojson);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QPointF onScreen(double lon, double lat) const;

    QImage picture_;
    std::array<double, 6> world_{};  // A D B E C F, as the world file lists them
    QJsonArray features_;
    QString caption_;
    double west_ = 0, north_ = 0, east_ = 0, south_ = 0;  // what the view shows
};

}  // namespace screenshots
