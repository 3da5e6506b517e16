/*
 * Fills empty picture frames from the start page's bundle on and creates the frames that bundle
 * lacks. The bundle is topped up first and the free frames are collected afterwards, so that the
 * new ones are found too. Pictures then take the frames in the order of the search.
 */
#include "ETMacroFillEmptyImageAreasOrCreateNew.h"

#include "ETFotoBookPageBundle.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageDisplay.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPosition.h"
#include "ETUndoManager.h"

#include <QDebug>

ETMacroFillEmptyImageAreasOrCreateNew::ETMacroFillEmptyImageAreasOrCreateNew(
    ETUndoStack* stack, ETPhotoFunModel* model, int startPage, ETPhotoFunArea* startArea,
    const QList<ETImage*>& pictures, ETProgressDialogController* progress)
    : ETMacroImageAreaFilling(stack, model, startPage, startArea, pictures, progress)
{
}

int ETMacroFillEmptyImageAreasOrCreateNew::doCoreAction()
{
    ETPhotoFunPageListModel* pages = pagesFromValidStart(
        QStringLiteral("ETMacroFillEmptyImageAreasOrCreateNew::doCoreAction(%1) ungültige Startseite."));
    if (!pages)
        return 0;
    // The start page may be any page of its bundle; the search still begins at the bundle's first
    // page.
    ETFotoBookPageBundle* bundle = pages->bundleOf(pages->page(myStartPage));
    ETPhotoFunPage* first = bundle ? bundle->firstPage() : nullptr;
    if (!first || !pages->contains(first)) {
        qWarning().noquote() << QStringLiteral(
            "ETMacroFillEmptyImageAreasOrCreateNew::doCoreAction(%1) hat keine gültige Seitenposition.")
                                    .arg(myStartPage);
        return 0;
    }
    // The result is not needed here: if no frames could be made, the pictures still go into
    // whatever free frames the search finds, and the rest are left out.
    assureThatEnoughImageAreasAreFreeOnThisBundle(bundle, static_cast<int>(myPictures.size()));
    ETPhotoFunAreaList free = pages->findAreas(pages->indexOf(first), IMAGEAREA, 1);
    ETUndoManager* undo = ETUndoManager::instance();
    for (ETImage* picture : myPictures) {
        if (free.isEmpty())
            break;
        undo->setETImage(free.takeFirst(), picture);
    }
    return 1;
}

bool ETMacroFillEmptyImageAreasOrCreateNew::assureThatEnoughImageAreasAreFreeOnThisBundle(
    ETFotoBookPageBundle* bundle, int needed)
{
    // Counts the frames of this bundle alone, so free frames on later pages do not prevent new
    // ones.
    const int free = static_cast<int>(bundle->areas(IMAGEAREA, 1).size());
    if (free >= needed)
        return true;
    ETPhotoFunPage* page = bundle->firstContentPage();
    if (!page) {
        qWarning().noquote() << QStringLiteral("ETMacroFillEmptyImageAreasOrCreateNew::"
                                               "assureThatEnoughImageAreasAreFreeOnThisBundle konnte keine Seite "
                                               "finden die Bilder zulässt!");
        return false;
    }
    ETUndoManager* undo = ETUndoManager::instance();
    // Only the shortfall is created. With 5 needed and 2 free, three frames appear at (200, 300),
    // (260, 360) and (320, 420), shifted so that they do not hide each other completely.
    for (int i = 0; i < needed - free; ++i) {
        const QSize size = ETPhotoFunPageDisplay(*page).initialAreaSize(QSize(800, 600));
        const QRect rect(QPoint(200 + 60 * i, 300 + 60 * i), size);
        undo->createArea(ETPhotoFunPosition(page, rect, 0, 1), IMAGEAREA);
    }
    return true;
}
