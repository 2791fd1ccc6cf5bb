#pragma once

namespace geology {

// The dip a plane shows in a vertical section, in degrees from 0 to 90: tan(apparent) =
// tan(true) x |cos(angle between the section line and the dip direction)|. Azimuths in degrees
// clockwise from north. A vertical plane shows vertical in every section, even one along its
// strike, which it contains.
double apparentDip(double trueDip, double dipAzimuth, double sectionAzimuth);

// The same with the side it goes down to: positive where the plane goes down along the
// section's azimuth, negative where it goes down against it; a vertical plane is 90.
double apparentDipAlong(double trueDip, double dipAzimuth, double sectionAzimuth);

}  // namespace geology
