#pragma once

#include <QByteArray>

// Qt's SVG reader takes the geometry of a radial gradient measured on the
// filled shape ("50%") as a plain number (50 shape sizes) and gives a
// gradient without "r" a radius of 0, so a soft oval such as a fading's
// mask comes out as its outermost colour only. Before a drawing is read,
// the start tags of such gradients are rewritten: percentages become
// fractions and a missing centre or radius gets the SVG default of 0.5.
// Everything else of the file is left byte for byte.
class ETSVGGradientRepair
{
public:
    static QByteArray repaired(const QByteArray& svg);
};
