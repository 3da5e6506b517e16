#include "ETTemplateAreaDefinition.h"

#include "ETMath.h"
#include "ETPhotoFunText.h"
#include "ETXMLReader.h"

#include <QPolygon>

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

ETTemplateAreaDefinition::ETTemplateAreaDefinition(const QDomNode& node, int type)
    : myType(type)
{
    const ETXMLReader reader;
    const QDomElement element = node.toElement();
    int top = reader.getIntAttribute(element, QStringLiteral("top"), 0);
    top = reader.getIntAttribute(element, QStringLiteral("y"), top);
    int bottom = reader.getIntAttribute(element, QStringLiteral("bottom"), 0);
    int left = reader.getIntAttribute(element, QStringLiteral("left"), 0);
    left = reader.getIntAttribute(element, QStringLiteral("x"), left);
    int right = reader.getIntAttribute(element, QStringLiteral("right"), 0);
    const int width = reader.getIntAttribute(element, QStringLiteral("width"), -1);
    const int height = reader.getIntAttribute(element, QStringLiteral("height"), -1);
    const int centerX = reader.getIntAttribute(element, QStringLiteral("centerx"), -1);
    const int centerY = reader.getIntAttribute(element, QStringLiteral("centery"), -1);
    if (width != -1 && height != -1) {
        if (centerX != -1 && centerY != -1) {
            // The halves truncate, so an even width spans width + 1 units.
            left = centerX - width / 2;
            right = centerX + width / 2;
            top = centerY - height / 2;
            bottom = centerY + height / 2;
        } else {
            right = left + width - 1;
            bottom = top + height - 1;
        }
    }
    myRect = QRect(QPoint(left, top), QPoint(right, bottom));
    myRotation = reader.getIntAttribute(element, QStringLiteral("rotation"), 0);
    myResizable = reader.getBoolAttribute(element.attributes(), QStringLiteral("resizable"), true);
    myAlign = reader.readAreaAlignment(element);
    myDefaultText = reader.getAttribute(element, QStringLiteral("defaulttext"), QString());
    if (!reader.getBoolAttribute(element.attributes(), QStringLiteral("kvb34fontsize"), false))
        myDefaultText = ETPhotoFunText::scaleFontSizes(myDefaultText);
    myImageFX = reader.readImageFX(element);
    if (type == 8)
        myCalendarParameters.read(reader, element);
}

ETTemplateAreaDefinition::~ETTemplateAreaDefinition() = default;

bool ETTemplateAreaDefinition::operator==(const ETTemplateAreaDefinition& other) const
{
    return myType == other.myType && myRect.left() == other.myRect.left() && myRect.top() == other.myRect.top()
        && myRect.right() == other.myRect.right() && myRect.bottom() == other.myRect.bottom()
        && myRotation == other.myRotation && myResizable == other.myResizable && myAlign == other.myAlign
        && myDefaultText == other.myDefaultText && myCalendarParameters == other.myCalendarParameters
        && myImageFX == other.myImageFX;
}

void ETTemplateAreaDefinition::reset()
{
    *this = ETTemplateAreaDefinition();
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

double ETTemplateAreaDefinition::aspectRatio() const
{
    return double(myRect.width()) / double(myRect.height());
}

int ETTemplateAreaDefinition::orientation() const
{
    if (myRect.width() == myRect.height())
        return 4;
    return myRect.width() > myRect.height() ? 2 : 1;
}

QRegion ETTemplateAreaDefinition::region() const
{
    const QPolygon corners(myRect, false);
    return QRegion(ETMath::rotate(corners, myRotation, myRect.center()), Qt::OddEvenFill);
}

QRect ETTemplateAreaDefinition::scaledRect(double sx, double sy) const
{
    const int width = myRect.right() - myRect.left() + 1;
    const int height = myRect.bottom() - myRect.top() + 1;
    return QRect(static_cast<int>(myRect.left() * sx), static_cast<int>(myRect.top() * sy),
                 static_cast<int>(width * sx), static_cast<int>(height * sy));
}
