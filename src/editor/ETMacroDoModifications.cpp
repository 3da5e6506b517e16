/*
 * Applies a list of prepared records to consecutive pages, pairing each record with one page index
 * that starts at the start page. The loop in doCoreAction makes sure a page is there, and apply
 * then carries out the parts the record has filled in, from templates to calendar colours. The
 * changes themselves go through the undo manager. Cancelling is polled between records and inside
 * apply, and a run that was cut short still returns 1.
 */
#include "ETMacroDoModifications.h"

#include "ETEditImageManipulator.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPhotoFunPageModification.h"
#include "ETProgressDialogController.h"
#include "ETUndoManager.h"
#include "ETUndoManagerPages.h"

#include <QDebug>
#include <QObject>

ETMacroDoModifications::ETMacroDoModifications(ETUndoStack* stack, ETPhotoFunPage* startPage,
                                               const QList<ETPhotoFunPageModification*>& modifications, int flags,
                                               ETProgressDialogController* progress)
    : ETMacro(stack)
    , myStartPage(startPage)
    , myModifications(modifications)
    , myFlags(flags)
    , myProgress(progress)
{
    myModifications.removeAll(nullptr);
}

QString ETMacroDoModifications::text() const
{
    return QObject::tr("Modifikationen durchführen");
}

bool ETMacroDoModifications::canceled() const
{
    // Without a progress dialog the run cannot be cancelled.
    return myProgress && myProgress->wasCanceled();
}

int ETMacroDoModifications::doCoreAction()
{
    ETPhotoFunPageListModel* pages = myStartPage ? myStartPage->model() : nullptr;
    int index = pages ? pages->indexOf(myStartPage) : -1;
    const auto outOfRange = [](int at) {
        qWarning().noquote()
            << QStringLiteral("ETMacroDoModifications::doCoreAction()(int %1) nicht im gültigen Breich.").arg(at);
    };
    if (!pages || index < 0 || index >= pages->count()) {
        outOfRange(index);
        return 0;
    }
    ETUndoManager* undo = ETUndoManager::instance();
    for (const ETPhotoFunPageModification* modification : std::as_const(myModifications)) {
        // Checked before the page step too, so that a cancelled run adds no pages.
        if (canceled())
            break;
        // The count is tested first, so that an index past the last page never reaches page().
        const bool typeFits = index < pages->count() && pages->page(index)->type() == modification->pageType;
        if ((myFlags & 1) && !typeFits)
            undo->pages()->addPageStep(pages->model(), 1);
        // Tested again because the page may still be missing, either without flag 1 or after the
        // page step. The record is then logged and skipped, and the index moves on all the same.
        if (index < pages->count()) {
            if (!apply(*modification, pages->page(index), index))
                break;
        } else {
            outOfRange(index);
        }
        ++index;
    }
    return 1;
}

bool ETMacroDoModifications::apply(const ETPhotoFunPageModification& modification, ETPhotoFunPage* page, int index)
{
    if (canceled())
        return false;
    ETUndoManager* undo = ETUndoManager::instance();
    if (!modification.templates.isEmpty())
        undo->pages()->setPageTemplates(page, modification.templates, modification.templateMode, myFlags);
    if (!modification.images.isEmpty()) {
        // This step gets the progress dialog, so the user may cancel during it; hence the second
        // check below. Templates set above stay in that case.
        const QList<ETImage*> pictures =
            ETEditImageManipulator::switchOffABKForEditedImages(modification.images, myProgress);
        if (canceled())
            return false;
        ETPhotoFunModel* model = page->model()->model();
        // The mode picks how pictures meet existing frames. A value not listed, such as 4, places
        // none, but the rest of the record is still applied.
        switch (modification.imageMode) {
        case 1: undo->pages()->overwriteImageAreas(model, index, nullptr, pictures, myProgress); break;
        case 2: undo->pages()->overwriteFirstImageAreaAndFillEmpty(model, index, nullptr, pictures, myProgress); break;
        case 3: undo->pages()->fillEmptyImageAreas(model, index, nullptr, pictures, myProgress); break;
        case 5: undo->pages()->fillEmptyImageAreasOrCreateNew(model, index, nullptr, pictures, myProgress); break;
        default: break;
        }
    }
    if (modification.imageBackground)
        undo->setImageBackground(page, modification.imageBackground, modification.imageBackgroundOption);
    if (!modification.headline.isEmpty())
        undo->createHeadline(page, modification.headline, modification.color);
    if (modification.calendarParameters) {
        for (ETPhotoFunArea* area : page->areas().filterByType(CALENDARIUMAREA)) {
            auto* calendar = dynamic_cast<ETPhotoFunCalendarium*>(area);
            if (!calendar)
                continue;
            // Works on a copy of the calendar's own parameters and replaces just the colour
            // schema, so its other settings survive.
            ETCalendariumParameters parameters = calendar->parameters();
            parameters.colorSchema() = modification.calendarParameters->colorSchema();
            undo->setCalendariumParameters(calendar, parameters, 1);
        }
    }
    return true;
}
