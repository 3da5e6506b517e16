// The area of a position search: a radius in kilometres around a point as
// half-widths in degrees, and the box of latitudes and longitudes that the
// connectors send for it.
#pragma once

// dLat and dLon for the radius around a point at the latitude (degrees); a
// radius of 0 or less gives 0.016 degrees each way.
void searchRadiusInDegrees(double latitude, double radiusKm, double& dLat, double& dLon);
// The box around the point; bounds past the poles or the date line wrap to
// the other side, and each pair is ordered minimum first.
void searchBoundingBox(double latitude, double longitude, double radiusKm, double& latMin, double& latMax,
                       double& lonMin, double& lonMax);
