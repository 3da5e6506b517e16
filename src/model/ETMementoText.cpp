#include "ETMementoText.h"

ETMementoText::ETMementoText(ETPhotoFunArea* area, const ETPhotoFunPosition& position, ETPhotoFunPage* page,
                             int resizable, const QString& html, const QFont& font, const QColor& textColour,
                             const QString& secondText, int isSpineText)
    : ETMementoArea(area, position, page, resizable, 0)
    , myHtml(html)
    , myFont(font)
    , myTextColour(textColour)
    , mySecondText(secondText)
    , myIsSpineText(isSpineText)
{
}

bool ETMementoText::equals(const ETMemento* other) const
{
    const auto* o = dynamic_cast<const ETMementoText*>(other);
    return o && ETMementoArea::equals(other) && myHtml == o->myHtml && mySecondText == o->mySecondText
        && myFont == o->myFont && myTextColour == o->myTextColour;
}

void ETMementoText::setTextSizeRange(int minimum, int maximum)
{
    myMinimumTextSize = minimum;
    myMaximumTextSize = maximum;
}
