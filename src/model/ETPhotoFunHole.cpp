#include "ETPhotoFunHole.h"

#include "ETAreaView.h"
#include "ETCanvasMaker.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPageListModel.h"

#include <QDebug>

ETPhotoFunHole::ETPhotoFunHole(const ETPhotoFunPosition& position)
    : ETPhotoFunArea(position, 0)
{
    const ETPhotoFunPageList touched = position.touchedPages();
    setUp(touched.isEmpty() ? nullptr : touched.first());
}

ETPhotoFunHole::ETPhotoFunHole(ETPhotoFunPage* page, const QRect& rect, int rotation)
    : ETPhotoFunArea(page, rect, rotation, 0)
{
    setUp(page);
}

ETPhotoFunHole::~ETPhotoFunHole()
{
    delete myItem;
    myItem = nullptr;
}

void ETPhotoFunHole::setUp(ETPhotoFunPage* modelPage)
{
    // Made with the area, except while a document is read (see view()).
    if (!ETCanvasMaker::defersItems())
        view();
    ETPhotoFunPageListModel* model = modelPage ? modelPage->model() : nullptr;
    if (!model)
        return;
    connect(model, &ETPhotoFunPageListModel::holePageExtraChanged, this, &ETPhotoFunHole::setHolePage);
    setHolePage(model->holePageExtra());
}

ETAreaView* ETPhotoFunHole::createView()
{
    return ETCanvasMaker::instance()->createHoleItem(this);
}

ETPhotoFunPage* ETPhotoFunHole::holePage() const
{
    return myHolePage;
}

void ETPhotoFunHole::setHolePage(ETPhotoFunPage* page)
{
    if (page == myHolePage)
        return;
    if (myHolePage)
        disconnect(myHolePage, &ETPhotoFunPage::changed, this, &ETPhotoFunHole::holePageChangedContent);
    myHolePage = page;
    if (myHolePage)
        connect(myHolePage, &ETPhotoFunPage::changed, this, &ETPhotoFunHole::holePageChangedContent);
    redraw();
}

void ETPhotoFunHole::holePageChangedContent(ETPhotoFunPage* page)
{
    if (page != myHolePage)
        qWarning().noquote() << "ETPhotoFunHole::holePageChanged"
                             << "theHolePage!=myHolePage. something wrong with the signal/slots connection.";
    redraw();
}

void ETPhotoFunHole::redraw()
{
    // A hole on the hole page itself hears its own redraw as a change of
    // that page, and two holes there each other's: while one hole redraws,
    // the changes that redraw causes are not passed on again.
    static thread_local bool redrawing = false;
    if (redrawing)
        return;
    redrawing = true;
    emitContentChanged();
    redrawing = false;
}

ETPhotoFunPosition ETPhotoFunHole::holePosition() const
{
    const ETPhotoFunPosition bounding = ETPhotoFunPosition::boundingPosition(position());
    return ETPhotoFunPosition(myHolePage, bounding.rect(), bounding.rotation(), 1);
}
