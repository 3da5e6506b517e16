// How many pixels the pictures that canvas items make for an output may
// hold. An item paints its area's picture into a bitmap of the size it has on
// the output (and keeps it in the screen cache); for an area far larger than
// the output (a frame at the 100 m size limit at page zoom) that would be an
// image of many gigabytes, of which the view or the printed page shows a
// small part. Such items draw straight onto the output instead, or make their
// bitmap no larger than the output.
#pragma once

#include <QSize>

class QPainter;

class ETOutputPixels
{
public:
    // The longest side a picture made for the painter's output may have:
    // twice the longer side of its device (a view, the page being printed
    // or rendered); 16384 for a device without a size.
    static int maximumSide(const QPainter* painter);
    // Whether a picture of the size would be larger than the output needs.
    static bool exceeds(const QPainter* painter, const QSize& pixels);
    // The size, scaled down with its proportions to the maximum side when
    // it exceeds it, never below 1 x 1.
    static QSize bounded(const QPainter* painter, const QSize& pixels);
};
