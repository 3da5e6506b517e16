#include "ETTemplateAreaDefinition.h"

ETTemplateAreaDefinition::ETTemplateAreaDefinition() = default;

ETTemplateAreaDefinition::ETTemplateAreaDefinition(int type, const QRect& rect, int rotation, bool resizable,
                                                   int align, const QString& defaultText, int imageFX)
    : myType(type)
    , myRect(rect)
    , myRotation(rotation)
    , myResizable(resizable)
    , myAlign(align)
    , myDefaultText(defaultText)
    , myImageFX(imageFX)
{
}

ETTemplateAreaDefinition::~ETTemplateAreaDefinition() = default;

bool ETTemplateAreaDefinition::operator==(const ETTemplateAreaDefinition& other) const
{
    return myType == other.myType && myRect == other.myRect && myRotation == other.myRotation
        && myResizable == other.myResizable && myAlign == other.myAlign && myDefaultText == other.myDefaultText
        && myImageFX == other.myImageFX;
}

bool ETTemplateAreaDefinition::appliesTo(int pageAlignment) const
{
    if (myAlign == 7)
        return true;
    switch (pageAlignment) {
    case 1:
    case 2:
    case 4: return (myAlign & pageAlignment) != 0;
    case 8: return myAlign != 0;
    default: return false;
    }
}

QRect ETTemplateAreaDefinition::scaledRect(double sx, double sy) const
{
    const int width = myRect.right() - myRect.left() + 1;
    const int height = myRect.bottom() - myRect.top() + 1;
    return QRect(static_cast<int>(myRect.left() * sx), static_cast<int>(myRect.top() * sy),
                 static_cast<int>(width * sx), static_cast<int>(height * sy));
}
