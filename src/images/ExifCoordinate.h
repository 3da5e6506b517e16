// A GPS latitude or longitude as degrees, minutes and seconds.
#pragma once

#include <QVariant>

struct ExifCoordinate
{
    double degrees = 0.0;
    double minutes = 0.0;
    double seconds = 0.0;

    bool isNull() const;
    // Invalid for a null coordinate, else a list of the three numbers.
    QVariant toVariant() const;
    static ExifCoordinate fromVariant(const QVariant& value);
};
