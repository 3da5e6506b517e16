/*
 * Makes room at the top of a page and puts a headline text area there. Areas near the top cause
 * the page's areas to be squeezed first, and only then is the text area created. Both steps go
 * through the undo manager.
 */
#include "ETMacroCreateHeadline.h"

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPosition.h"
#include "ETUndoManager.h"

#include <QObject>

#include <algorithm>

ETMacroCreateHeadline::ETMacroCreateHeadline(ETUndoStack* stack, ETPhotoFunPage* page, const QString& text,
                                             const QColor& colour)
    : ETMacro(stack)
    , myPage(page)
    , myText(text)
    , myColour(colour)
{
}

QString ETMacroCreateHeadline::text() const
{
    return QObject::tr("Überschrift erzeugen");
}

int ETMacroCreateHeadline::doCoreAction()
{
    if (!myPage)
        return 0;
    ETUndoManager* undo = ETUndoManager::instance();
    const QSize pageSize = myPage->usableSize();
    const ETPhotoFunAreaList areas = myPage->areasOnPage(23);
    // An area whose top lies inside the band (above y 280) makes room necessary.
    const bool crowded = std::any_of(areas.cbegin(), areas.cend(),
                                     [](ETPhotoFunArea* area) { return area->position().rect().top() < 280; });
    // The height check also keeps the division below from dividing by zero.
    if (crowded && pageSize.height() > 0) {
        // With a height of 2000 the factor is 0.9: an area at top 100 with height 500 moves to top
        // 290 with height 450, so its bottom goes from 600 to 740. Left and width stay.
        const double height = pageSize.height();
        const double factor = (height - Band) / height;
        for (ETPhotoFunArea* area : areas) {
            const QRect old = area->position().rect();
            const int top = static_cast<int>(old.top() * factor) + Band;
            const int newHeight = static_cast<int>(old.height() * factor);
            undo->setRect(area, QRect(old.left(), top, old.width(), newHeight));
        }
    }
    const ETPhotoFunPosition position(myPage, QRect(40, 80, pageSize.width() - 100, 230), 0, 1);
    return undo->createAndFillTextArea(position, myText, myColour);
}
