#pragma once

#include "ETTemplate.h"

#include <QColor>
#include <QString>

// The template of a frame product: its colour, the colour of its art lines,
// its material (codes 1 to 5 of the frame catalogue, 0 none) with the
// measures the canvas draws the frame with, and its own price class and
// colour type texts. A page's frame is its background template of this class.
class ETTemplateFrame : public ETTemplate
{
public:
    ETTemplateFrame();

    QColor color() const { return myColor; }
    // The colour named by the text ("#" with hexadecimal digits, or an SVG
    // colour name); an unreadable name gives an invalid colour.
    void setColor(const QString& name);
    QColor artlinesColor() const { return myArtlinesColor; }
    void setArtlinesColor(const QString& name);
    int material() const { return myMaterial; }
    // "aluminium" 1, "aluminium-schwarz" 2, "holz-natur" 3, "holz-weiss" 4,
    // "kunststoff" 5, compared lower-cased; any other text 0.
    void setMaterial(const QString& name);
    QString framePriceClass() const { return myFramePriceClass; }
    void setFramePriceClass(const QString& priceClass) { myFramePriceClass = priceClass; }
    QString frameColorType() const { return myFrameColorType; }
    void setFrameColorType(const QString& type) { myFrameColorType = type; }

    // Measures of the material (tenths of a millimetre) and its texture.
    int frameWidth() const;
    int innerWidth() const;
    int outerWidth() const;
    int textureKind() const;

    // The five material names, in code order (code = index + 1).
    static QStringList materialNames();

private:
    QColor myColor;
    QColor myArtlinesColor;
    int myMaterial = 0;
    QString myFramePriceClass;
    QString myFrameColorType;
};
