#include "ETMacroSetLayout.h"

#include "ETPhotoFunAbstractTextArea.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunImageAbstract.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunText.h"
#include "ETUndoCommandAreaSetText.h"
#include "ETUndoCommandPageAddArea.h"
#include "ETUndoManager.h"

#include <QDebug>
#include <QObject>

ETMacroSetLayout::ETMacroSetLayout(ETUndoStack* stack, ETPhotoFunPage* page, const ETPhotoFunAreaList& areas,
                                   int flags)
    : ETMacro(stack)
    , myPage(page)
    , myAreas(areas)
    , myFlags(flags)
{
}

QString ETMacroSetLayout::text() const
{
    return QObject::tr("Layout setzen");
}

int ETMacroSetLayout::donorTurns(int degrees)
{
    if (degrees < 76 || degrees > 284)
        return 0;
    if (degrees <= 134)
        return 1;
    if (degrees >= 226)
        return -1;
    return 2;
}

namespace {

bool staysInAnyLayout(ETPhotoFunArea* area)
{
    if (auto* text = dynamic_cast<ETPhotoFunText*>(area))
        return text->isPageNumber() || text->isSpineText();
    auto* textArea = dynamic_cast<ETPhotoFunAbstractTextArea*>(area);
    return textArea && textArea->isSpineText();
}

} // namespace

int ETMacroSetLayout::doCoreAction()
{
    if (!myPage)
        return 0;
    uint oldKinds = (myFlags & 128) ? 23 : 31;
    // A layout whose texts were left out (flag 2) has no place for the old
    // texts: they stay on the page instead of being lost.
    if ((myFlags & 2) && myAreas.filterByType(TEXTAREA).isEmpty())
        oldKinds &= ~uint(TEXTAREA);
    const ETPhotoFunAreaList old = myPage->areasOnPage(30).filterByType(oldKinds);
    ETPhotoFunAreaList leaving;
    for (ETPhotoFunArea* area : old) {
        if (!staysInAnyLayout(area))
            leaving.append(area);
    }
    ETPhotoFunAreaList donors = leaving.filterByContent(2);
    ETUndoManager* undo = ETUndoManager::instance();
    for (ETPhotoFunArea* area : myAreas) {
        if (!area)
            continue;
        push(new ETUndoCommandPageAddArea(myPage, area, QString()));
        ETPhotoFunArea* donor = nullptr;
        for (ETPhotoFunArea* candidate : donors) {
            if (candidate->areaType() == area->areaType()) {
                donor = candidate;
                break;
            }
        }
        if (!donor)
            continue;
        donors.removeOne(donor);
        if (area->isAreaType(TEXTAREA)) {
            if (auto* oldText = dynamic_cast<ETPhotoFunAbstractTextArea*>(donor))
                push(new ETUndoCommandAreaSetText(area, oldText->toHtml(), QString()));
        } else if (area->isAreaType(IMAGEAREA | IMAGEBACKGROUNDAREA)) {
            ETImage* picture = donor->image();
            const int turns = donorTurns(((donor->rotation() - area->rotation()) % 360 + 720) % 360);
            if (turns != 0) {
                if (ETImage* turned = ETPhotoFunImageAbstract::turnedImage(picture, turns))
                    picture = turned;
            }
            undo->setETImage(area, picture);
        } else {
            qWarning().noquote() << QStringLiteral("ETMacroSetLayout::doCoreAction() areaType not supported");
        }
    }
    undo->removeAreas(leaving);
    return 1;
}
