/*
 * Turns a search radius in kilometres into half-widths in degrees, and these into the edges of a
 * box around the point. The box is built on the half-widths, and no state is kept between calls.
 */
#include "ETSearchGeometry.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kSearchGeometryPi = 3.1415926535;
// Kilometres per nautical mile; a minute of latitude is one mile.
constexpr double kSearchGeometryNauticalMile = 1.852;
constexpr double kSearchGeometryEarthRadiusKm = 6370.0;

} // namespace

void searchRadiusInDegrees(double latitude, double radiusKm, double& dLat, double& dLon)
{
    dLat = 0.016;
    dLon = 0.016;
    if (radiusKm > 0) {
        // A radius of 20 km gives 20 / 1.852 / 60, about 0.18 degrees.
        dLat = std::fabs(radiusKm / kSearchGeometryNauticalMile / 60.0);
        // The divisor is the length of one degree of longitude, which shrinks towards the poles:
        // about 55.6 km at latitude 60, so 20 km give about 0.36 degrees.
        dLon = radiusKm
            / (2.0 * std::cos(latitude * kSearchGeometryPi / 180.0) * kSearchGeometryPi
               * (kSearchGeometryEarthRadiusKm / 360.0));
    }
}

void searchBoundingBox(double latitude, double longitude, double radiusKm, double& latMin, double& latMax,
                       double& lonMin, double& lonMax)
{
    double dLat = 0;
    double dLon = 0;
    searchRadiusInDegrees(latitude, radiusKm, dLat, dLon);
    latMin = latitude - dLat;
    latMax = latitude + dLat;
    if (latMin < -90)
        latMin += 180;
    if (latMax > 90)
        latMax -= 180;
    lonMin = longitude - dLon;
    lonMax = longitude + dLon;
    if (lonMin < -180)
        lonMin += 360;
    if (lonMax > 180)
        lonMax -= 360;
    if (lonMin > lonMax)
        std::swap(lonMin, lonMax);
    if (latMin > latMax)
        std::swap(latMin, latMax);
}
