/*
 * Converts a coordinate to and from a variant holding three numbers. Zero in every part doubles as
 * "no position", so a real 0, 0, 0 also becomes an invalid variant.
 */
#include "ExifCoordinate.h"

bool ExifCoordinate::isNull() const
{
    return degrees == 0.0 && minutes == 0.0 && seconds == 0.0;
}

QVariant ExifCoordinate::toVariant() const
{
    if (isNull())
        return QVariant();
    return QVariant(QVariantList{degrees, minutes, seconds});
}

ExifCoordinate ExifCoordinate::fromVariant(const QVariant& value)
{
    ExifCoordinate result;
    if (value.isNull())
        return result;
    const QVariantList list = value.toList();
    // A list of another length gives the null coordinate, never a partly filled one.
    if (list.size() != 3)
        return result;
    result.degrees = list.at(0).toDouble();
    result.minutes = list.at(1).toDouble();
    result.seconds = list.at(2).toDouble();
    return result;
}
