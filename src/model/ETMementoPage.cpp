/*
 * Ties a page's state to the page it came from, so that it can be compared and put back.
 */
#include "ETMementoPage.h"

#include "ETPhotoFunPage.h"

ETMementoPage::ETMementoPage(ETPhotoFunPage* page, int pageType, ETMemento* backgroundMemento,
                             const ETMementoList& areaMementos)
    : myPage(page), myAreaMementos(areaMementos), myBackgroundMemento(backgroundMemento), myPageType(pageType)
{
    // Nothing else keeps the mementos made for this snapshot.
    if (myBackgroundMemento)
        myBackgroundMemento->setParent(this);
    for (ETMemento* memento : myAreaMementos) {
        if (memento)
            memento->setParent(this);
    }
}

bool ETMementoPage::equals(const ETMemento* other) const
{
    const auto* o = dynamic_cast<const ETMementoPage*>(other);
    // The background counts by address, but the areas go through the list's own comparison and so
    // by content. The page itself is not compared.
    return o && o->type() == type() && o->myPageType == myPageType
        && o->myBackgroundMemento == myBackgroundMemento && myAreaMementos == o->myAreaMementos;
}

ETPhotoFunPage* ETMementoPage::restore() const
{
    // The page is held by plain pointer and must still exist here.
    if (myPage)
        myPage->restoreMemento(this);
    return myPage;
}
