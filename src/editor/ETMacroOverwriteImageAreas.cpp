/*
 * Settles on a start frame, empties as many frames from there on as there are pictures, and lets
 * the filling step put the pictures in. The checks that can end the macro with 0 all come before
 * the first call that may change the book.
 */
#include "ETMacroOverwriteImageAreas.h"

#include "ETPhotoFunArea.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QDebug>

ETMacroOverwriteImageAreas::ETMacroOverwriteImageAreas(ETUndoStack* stack, ETPhotoFunModel* model, int startPage,
                                                       ETPhotoFunArea* startArea, const QList<ETImage*>& pictures,
                                                       ETProgressDialogController* progress)
    : ETMacroImageAreaFilling(stack, model, startPage, startArea, pictures, progress)
{
}

int ETMacroOverwriteImageAreas::doCoreAction()
{
    ETPhotoFunPageListModel* pages =
        pagesFromValidStart(QStringLiteral("void ETMacroOverwriteImageAreas::doCoreAction(%1) ungültige Startseite."));
    if (!pages)
        return 0;
    ETPhotoFunPage* startPage = pages->page(myStartPage);
    ETPhotoFunArea* start = nullptr;
    if (myStartArea) {
        // Either link to the start page is enough. A frame that has neither is logged and dropped,
        // and the search below picks another one instead of ending the macro.
        if (startPage->areas().contains(myStartArea) || myStartArea->page() == startPage)
            start = myStartArea;
        else
            qWarning().noquote() << QStringLiteral("void ETMacroOverwriteImageAreas::doCoreAction(%1) Angegebene "
                                                   "theStartArea liegt nicht auf der angegebenen Startseite.")
                                        .arg(myStartPage);
    }
    if (!start) {
        // A spread keeps the frames of its later pages on its first page:
        // the first frame lying on the start page is where filling begins,
        // whichever page of the spread keeps it.
        const ETPhotoFunAreaList frames = startPage->areasOnPage(30).filterByType(IMAGEAREA).filterByContent(3);
        start = frames.isEmpty() ? nullptr : frames.first();
    }
    if (!start) {
        qWarning().noquote() << QStringLiteral(
            "void ETMacroOverwriteImageAreas::doCoreAction(%1). Es konnte keine freie ImageArea gefunden werden.")
                                    .arg(myStartPage);
        return 0;
    }
    // The start frame may be kept by another page of the spread than myStartPage, so the position
    // is taken anew from the page that keeps it.
    const int startIndex = pages->indexOf(start->page());
    if (startIndex < 0) {
        qWarning().noquote()
            << QStringLiteral("void ETMacroOverwriteImageAreas::doCoreAction(%1) hat keine gültige Seitenposition.")
                   .arg(myStartPage);
        return 0;
    }
    ETUndoManager* undo = ETUndoManager::instance();
    undo->pages()->checkAvailableAreas(myModel, start, static_cast<int>(myPictures.size()), IMAGEAREA, 3, myProgress);
    // Looked up only after the availability step, so that the list shows the frames as that step
    // left them.
    ETPhotoFunAreaList frames = pages->findAreas(startIndex, IMAGEAREA, 3);
    // Frames ahead of the start are dropped: A, B, start, C becomes start, C. If the start is not
    // in the list, the list runs empty and nothing is cleared.
    while (!frames.isEmpty() && frames.first() != start)
        frames.removeFirst();
    if (frames.size() < myPictures.size()) {
        qWarning().noquote() << QStringLiteral(
            "ETMacroOverwriteImageAreas::doCoreAction nicht genügend freie Bildbereiche %1 von %2")
                                    .arg(frames.size())
                                    .arg(myPictures.size());
    }
    // Bounded by both lists: 5 pictures and 3 frames clear 3 frames, while 2 pictures and 3 frames
    // clear 2 and leave the third alone. The frames must be empty before the filling step below
    // looks for empty ones.
    for (int i = 0; i < myPictures.size() && i < frames.size(); ++i)
        undo->clearContent(frames.at(i));
    undo->pages()->fillEmptyImageAreas(myModel, startIndex, start, myPictures, myProgress);
    return 1;
}
