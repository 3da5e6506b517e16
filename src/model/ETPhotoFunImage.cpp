/*
 * Saves a photo frame's state into an ETMementoImage and restores it from one, picture first and
 * crop after.
 */
#include "ETPhotoFunImage.h"

#include "ETMementoImage.h"

ETPhotoFunImage::ETPhotoFunImage(const ETPhotoFunPosition& position, int changeable)
    : ETPhotoFunImageAbstract(position, 1, changeable)
{
}

ETPhotoFunImage::ETPhotoFunImage(ETPhotoFunPage* page, const QRect& rect, int rotation, int changeable)
    : ETPhotoFunImageAbstract(page, rect, rotation, changeable)
{
}

ETMementoArea* ETPhotoFunImage::createMemento()
{
    auto* memento = new ETMementoImage(this, position(), page(), isChangeable() ? 1 : 0, flags(), image(),
                                       photoTopLeft(), photoScale(), useABK() ? 1 : 0, fading(), fadingName(), shadow());
    memento->setMissingPicture(missingPicture());
    fillMemento(memento);
    return memento;
}

void ETPhotoFunImage::setMemento(const ETMementoArea* memento)
{
    const auto* saved = dynamic_cast<const ETMementoImage*>(memento);
    // Another kind of memento restores the area part only.
    if (!saved) {
        ETPhotoFunArea::setMemento(memento);
        return;
    }
    ETPhotoFunArea::setMemento(memento);
    setImage(saved->image());
    // restoreCrop() sends no signal; setShadow() below reports a content change in every case and
    // so covers the crop too.
    restoreCrop(saved->topLeft(), saved->zoom(), saved->useABK());
    setFading(saved->fading());
    setShadow(saved->shadow());
    // setImage() empties the marker when it takes a picture, so the saved path matters only
    // without one.
    if (!saved->image())
        setMissingPicture(saved->missingPicture());
}
