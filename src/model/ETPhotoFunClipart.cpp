/*
 * Shows a single decoration in an area and follows its changes. setClipart() replaces the
 * decoration together with its signal connection, clipartDataChanged() turns a change of the
 * decoration into one of the area, and the memento pair saves and restores the decoration along
 * with the area part.
 */
#include "ETPhotoFunClipart.h"

#include "ETAreaView.h"
#include "ETCanvasMaker.h"
#include "ETAbstractDecoration.h"
#include "ETMementoClipart.h"

#include <memory>

ETPhotoFunClipart::ETPhotoFunClipart(const ETPhotoFunPosition& position, int changeable)
    : ETPhotoFunArea(position, changeable)
{
    setUpItem();
}

ETPhotoFunClipart::ETPhotoFunClipart(ETPhotoFunPage* page, const QRect& rect, int rotation, int changeable)
    : ETPhotoFunArea(page, rect, rotation, changeable)
{
    setUpItem();
}

ETPhotoFunClipart::~ETPhotoFunClipart()
{
    delete myItem;
    myItem = nullptr;
}

// Called from the constructors of this class, because a call of createView() does not reach this
// class while the base part is still being built.
void ETPhotoFunClipart::setUpItem()
{
    ETPhotoFunArea::setFlags(flags() | 4);
    // Made with the area, except while a document is read (see view()).
    if (!ETCanvasMaker::defersItems())
        view();
}

ETAreaView* ETPhotoFunClipart::createView()
{
    return ETCanvasMaker::instance()->createClipartItem(this);
}

void ETPhotoFunClipart::setClipart(ETAbstractDecoration* clipart)
{
    if (myClipart)
        disconnect(myClipart, nullptr, this, nullptr);
    myClipart = clipart;
    if (myClipart) {
        connect(myClipart, &ETAbstractDecoration::contentChanged, this, &ETPhotoFunClipart::clipartDataChanged,
                Qt::QueuedConnection);
    }
    emitContentChanged();
}

void ETPhotoFunClipart::clipartDataChanged(ETAbstractDecoration* clipart)
{
    // A queued signal posted before disconnect() can still arrive, so changes of a decoration no
    // longer shown are filtered out here.
    if (clipart && clipart == myClipart)
        emitContentChanged();
}

ETMementoArea* ETPhotoFunClipart::createMemento()
{
    // The area part as every area records it, plus the clipart.
    const std::unique_ptr<ETMementoArea> base(ETPhotoFunArea::createMemento());
    // The temporary base memento only supplies resizable() and is freed on return; the caller gets
    // the clipart memento.
    auto* memento = new ETMementoClipart(this, position(), page(), base->resizable(), myClipart,
                                         myClipart ? myClipart->uniqueName() : QString());
    fillMemento(memento);
    return memento;
}

void ETPhotoFunClipart::setMemento(const ETMementoArea* memento)
{
    if (!memento)
        return;
    ETPhotoFunArea::setMemento(memento);
    if (const auto* clipartMemento = dynamic_cast<const ETMementoClipart*>(memento))
        setClipart(clipartMemento->clipart());
}
