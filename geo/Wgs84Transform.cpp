/*
 * Moves points from a sheet's datum to WGS 84 with PROJ. The constructor sets up a context and a
 * transformation that the object owns until it is destroyed, and each call takes one point through
 * it. Both a missing transformation and a point that cannot be moved end in std::runtime_error.
 */
#include "geo/Wgs84Transform.h"

#include <proj.h>

#include <cmath>
#include <stdexcept>

namespace geo {

namespace {

constexpr const char* kWgs84 = "EPSG:4326";

}  // namespace

Wgs84Transform::Wgs84Transform(Datum datum) : context_(proj_context_create()) {
    // A grid fetched from the network would make the transformation differ from one machine to
    // another.
    proj_context_set_enable_network(context_, 0);
    const std::string from = "EPSG:" + std::to_string(epsgCode(datum));
    PJ* authority = proj_create_crs_to_crs(context_, from.c_str(), kWgs84, nullptr);
    if (authority) {
        // Longitude first, as GeoJSON writes it, whatever the EPSG axis order.
        transform_ = proj_normalize_for_visualization(context_, authority);
        // The normalised transformation is an object of its own, so the first one is no longer
        // needed.
        proj_destroy(authority);
    }
    if (!transform_) {
        // The text is copied before its context goes. The context is released by hand because the
        // destructor does not run when a constructor throws.
        std::string reason = proj_context_errno_string(context_, proj_context_errno(context_));
        proj_context_destroy(context_);
        throw std::runtime_error("PROJ has no transformation from " + std::string(nameOf(datum)) +
                                 " (" + from + ") to WGS 84: " + reason);
    }
}

Wgs84Transform::~Wgs84Transform() {
    // The transformation goes before the context it was made in.
    proj_destroy(transform_);
    proj_context_destroy(context_);
}

LonLat Wgs84Transform::operator()(LonLat onDatum) const {
    // Degrees, longitude first, with height and time left at 0.
    PJ_COORD point = proj_coord(onDatum.longitude, onDatum.latitude, 0, 0);
    PJ_COORD moved = proj_trans(transform_, PJ_FWD, point);
    // PROJ marks a point it cannot transform with infinite coordinates.
    if (!std::isfinite(moved.lp.lam) || !std::isfinite(moved.lp.phi)) {
        throw std::runtime_error("PROJ cannot take the point " + std::to_string(onDatum.longitude) +
                                 ", " + std::to_string(onDatum.latitude) + " to WGS 84");
    }
    return {moved.lp.lam, moved.lp.phi};
}

}  // namespace geo
