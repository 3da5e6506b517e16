/*
 * Puts pictures one by one into empty picture frames, beginning at a chosen frame. It first
 * settles the start frame, then lets the undo manager check that enough frames are available, and
 * only afterwards collects the free frames and fills them. The collecting has to come after that
 * check, because the check may change which frames exist.
 */
#include "ETMacroFillEmptyImageAreas.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QDebug>

ETMacroFillEmptyImageAreas::ETMacroFillEmptyImageAreas(ETUndoStack* stack, ETPhotoFunModel* model, int startPage,
                                                       ETPhotoFunArea* startArea, const QList<ETImage*>& pictures,
                                                       ETProgressDialogController* progress)
    : ETMacroImageAreaFilling(stack, model, startPage, startArea, pictures, progress)
{
}

int ETMacroFillEmptyImageAreas::doCoreAction()
{
    ETPhotoFunPageListModel* pages =
        pagesFromValidStart(QStringLiteral("void ETMacroFillEmptyImageAreas::doCoreAction(%1) ungültige Startseite."));
    if (!pages)
        return 0;
    // A start area that already has content is ignored, and the first empty frame of the start
    // page takes its place.
    ETPhotoFunArea* start = myStartArea && !myStartArea->hasContent() ? myStartArea : nullptr;
    if (!start) {
        const ETPhotoFunAreaList empty = pages->page(myStartPage)->areas().filterByType(IMAGEAREA).filterByContent(1);
        start = empty.isEmpty() ? nullptr : empty.first();
    }
    if (!start) {
        qWarning().noquote() << QStringLiteral(
            "void ETMacroFillEmptyImageAreas::doCoreAction(%1). Es konnte keine freie ImageArea gefunden werden.")
                                    .arg(myStartPage);
        return 0;
    }
    // The start area may lie on another page than the start page, so its own page is looked up.
    const int startIndex = pages->indexOf(start->page());
    if (startIndex < 0) {
        qWarning().noquote()
            << QStringLiteral("ETMacroFillEmptyImageAreas::doCoreAction() hat keine gültige Seitenposition %1.")
                   .arg(myStartPage);
        return 0;
    }
    ETUndoManager* undo = ETUndoManager::instance();
    undo->pages()->checkAvailableAreas(myModel, start, static_cast<int>(myPictures.size()), IMAGEAREA, 1, myProgress);
    ETPhotoFunAreaList free = pages->findAreas(pages->indexOf(start->page()), IMAGEAREA, 1);
    // The search covers the whole page, so frames listed before the start are dropped: with A, B,
    // C free and B as start, B and C remain.
    while (!free.isEmpty() && free.first() != start)
        free.removeFirst();
    // Too few frames only cause a warning. With 5 pictures and 3 frames the first 3 pictures are
    // placed.
    if (free.size() < myPictures.size()) {
        qWarning().noquote() << QStringLiteral(
            " ETMacroFillEmptyImageAreas::doCoreAction nicht genügend freie Bildbereiche %1 von %2")
                                    .arg(free.size())
                                    .arg(myPictures.size());
    }
    for (ETImage* picture : myPictures) {
        if (free.isEmpty())
            break;
        undo->setETImage(free.takeFirst(), picture);
    }
    return 1;
}
