#include "ETMacroCreateArea.h"

#include "ETCalendariumParameters.h"
#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunClipart.h"
#include "ETPhotoFunDummy.h"
#include "ETPhotoFunImage.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunText.h"
#include "ETUndoCommandAreaSetRect.h"
#include "ETUndoCommandPageAddArea.h"

#include <QDebug>
#include <QObject>

ETMacroCreateArea::ETMacroCreateArea(ETUndoStack* stack, const ETPhotoFunPosition& position, int areaType)
    : ETMacro(stack)
    , myPosition(position.toFirstBuddyCoordinates())
    , myAreaType(areaType)
{
}

QString ETMacroCreateArea::text() const
{
    return QObject::tr("Bereich hinzufügen");
}

int ETMacroCreateArea::doCoreAction()
{
    const ETPhotoFunPosition position(myPosition);
    ETPhotoFunArea* area = nullptr;
    switch (myAreaType) {
    case IMAGEAREA:
        area = new ETPhotoFunImage(position, 1);
        // A new frame (drawn, or made for a picture dropped beside the
        // frames) gets the editor's default border with its picture.
        area->setDefaultBorder(true);
        break;
    case TEXTAREA:
        area = new ETPhotoFunText(position, 1, QString(), 0);
        break;
    case CALENDARIUMAREA:
        area = new ETPhotoFunCalendarium(position, ETCalendariumParameters());
        break;
    case DUMMYAREA:
        area = new ETPhotoFunDummy(position, 1);
        break;
    case CLIPARTAREA:
        area = new ETPhotoFunClipart(position, 1);
        break;
    case IMAGEBACKGROUNDAREA:
        // Picture backgrounds come from their own macro.
        qWarning().noquote() << QStringLiteral(
            "ETUndoCommandPageAddArea::doCoreAction() IMAGEBACKGROUNDAREA is not supported");
        return 0;
    default:
        qWarning().noquote() << QStringLiteral("ETUndoCommandPageAddArea::doCoreAction() areatype is not supported");
        return 0;
    }
    // The first of the spread's pages the position covers; a position that
    // covers none stays on its own page rather than losing the area.
    const ETPhotoFunPageList covered = position.touchedPages();
    ETPhotoFunPage* target = covered.isEmpty() ? position.page() : covered.first();
    if (!target) {
        qWarning().noquote() << QStringLiteral("ETMacroCreateArea::doCoreAction() keine Seite");
        delete area;
        return 0;
    }
    push(new ETUndoCommandPageAddArea(target, area, QString()));
    push(new ETUndoCommandAreaSetRect(area, position.rect(), QString()));
    myCreatedArea = area;
    return 1;
}
