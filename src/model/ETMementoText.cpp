/*
 * Snapshots a text area and offers two comparisons, a strict one on the stored HTML string and a
 * looser one on what that HTML yields once parsed.
 */
#include "ETMementoText.h"

#include <QTextDocument>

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

namespace {

QString etMementoTextReadBack(const QString& html)
{
    // Parsing and writing again brings both texts into one form: two neighbouring spans with the
    // same format, "a" and "b", come back as a single run "ab".
    QTextDocument document;
    document.setHtml(html);
    return document.toHtml();
}

} // namespace

bool ETMementoText::showsSameText(const ETMemento* other) const
{
    if (equals(other))
        return true;
    const auto* o = dynamic_cast<const ETMementoText*>(other);
    // The read-back stands last because it parses both texts; a difference in a cheaper value ends
    // the comparison first.
    return o && ETMementoArea::equals(other) && mySecondText == o->mySecondText && myFont == o->myFont
        && myTextColour == o->myTextColour && etMementoTextReadBack(myHtml) == etMementoTextReadBack(o->myHtml);
}

void ETMementoText::setTextSizeRange(int minimum, int maximum)
{
    // Stored as given, without ordering or limiting them; both are -1 until this is called.
    myMinimumTextSize = minimum;
    myMaximumTextSize = maximum;
}
