/*
 * Converts the document to the kept product type and makes that undoable with two layers of
 * snapshots. The base class covers the document, while two lists here hold the state of each area
 * before and after the conversion. Both layers are taken and restored together, the document
 * first.
 */
#include "ETUndoCommandFunModelConvert.h"

#include "ETMementoArea.h"
#include "ETPhotoFunBackground.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"

ETUndoCommandFunModelConvert::ETUndoCommandFunModelConvert(
    ETPhotoFunModel* model, const ETProductType& type, const QString& text, QUndoCommand* parent)
    : ETUndoCommandFunModel(model, text, parent)
    , myType(type)
{
}

ETUndoCommandFunModelConvert::~ETUndoCommandFunModelConvert()
{
    clear(&myStartAreas);
    clear(&myEndAreas);
}

void ETUndoCommandFunModelConvert::clear(AreaSnapshots* snapshots)
{
    // The lists own their snapshots, so these are deleted before the list is emptied; clearing an
    // empty list does nothing.
    for (const auto& snapshot : std::as_const(*snapshots))
        delete snapshot.second;
    snapshots->clear();
}

// The document's snapshot keeps which areas each page holds; the areas'
// rectangles, which the conversion scales, are kept here.
void ETUndoCommandFunModelConvert::takeAreas(AreaSnapshots* snapshots)
{
    // Drops what an earlier call left, so the list never mixes two states.
    clear(snapshots);
    if (!myModel)
        return;
    for (ETPhotoFunPage* page : myModel->pageListModel()->pages()) {
        // The background too: a conversion may take a wall decoration's frame
        // off its page, and undo puts it back.
        ETPhotoFunAreaList areas = page->areas();
        // A background already among the page's areas is not added again, or it would get two
        // snapshots.
        if (page->background() && !areas.contains(page->background()))
            areas.append(page->background());
        for (ETPhotoFunArea* area : std::as_const(areas)) {
            ETMementoArea* memento = area ? area->createMemento() : nullptr;
            if (!memento)
                continue;
            keepSubjectsOf(memento);
            // The QPointer turns null when the area is destroyed, so the entry can outlive its
            // area.
            snapshots->append(qMakePair(QPointer<ETPhotoFunArea>(area), memento));
        }
    }
}

void ETUndoCommandFunModelConvert::giveAreas(const AreaSnapshots& snapshots)
{
    for (const auto& snapshot : snapshots) {
        // Areas destroyed since the snapshot was taken are passed over.
        if (snapshot.first)
            snapshot.first->setMemento(snapshot.second);
    }
}

void ETUndoCommandFunModelConvert::createStartMemento()
{
    ETUndoCommandFunModel::createStartMemento();
    takeAreas(&myStartAreas);
}

void ETUndoCommandFunModelConvert::createEndMemento()
{
    ETUndoCommandFunModel::createEndMemento();
    takeAreas(&myEndAreas);
}

void ETUndoCommandFunModelConvert::restoreStartMemento()
{
    // The document comes first and the areas' own states last, so the rectangles kept here have
    // the final word.
    ETUndoCommandFunModel::restoreStartMemento();
    giveAreas(myStartAreas);
}

void ETUndoCommandFunModelConvert::restoreEndMemento()
{
    ETUndoCommandFunModel::restoreEndMemento();
    giveAreas(myEndAreas);
}

void ETUndoCommandFunModelConvert::doCoreAction()
{
    if (myModel)
        myModel->convert(myType);
}
