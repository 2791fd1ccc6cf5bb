#pragma once

#include <string>

#include "geo/Datum.h"

typedef struct pj_ctx PJ_CONTEXT;
typedef struct PJconsts PJ;

namespace geo {

struct LonLat {
    double longitude;
    double latitude;
};

// A datum's degrees to WGS 84's, as RFC 7946 asks of GeoJSON, through the transformation PROJ
// takes as the best one between the two EPSG systems, with no grid fetched from the network: for
// the Tokyo datum EPSG:15484, three geocentric shifts stated to 9 m, which needs no grid; JGD2000
// and JGD2011 are taken as WGS 84 itself, to 1 m.
class Wgs84Transform {
  public:
    // Throws std::runtime_error when PROJ has no way from the datum to WGS 84.
    explicit Wgs84Transform(Datum datum);
    Wgs84Transform(const Wgs84Transform&) = delete;
    Wgs84Transform& operator=(const Wgs84Transform&) = delete;
    ~Wgs84Transform();

    // Throws std::runtime_error for a point PROJ cannot transform.
    LonLat operator()(LonLat onDatum) const;

  private:
    PJ_CONTEXT* context_;
    PJ* transform_ = nullptr;
};

}  // namespace geo
