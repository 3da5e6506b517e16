/*
 * Edits the content of one area, either a picture or a calendar. A picture goes to the picture
 * access for editing, and the result becomes a new registered image that is set into the area. A
 * calendar goes through an exchangeable dialog runner, whose answer sets the calendar date and the
 * parameters of one or several calendars. Other kinds of area are left alone, and a cancelled or
 * refused edit still returns 1.
 */
#include "ETMacroEditContent.h"

#include "ETEnumRegistryTypes.h"
#include "ETImage.h"
#include "ETItemRegistry.h"
#include "ETMetaData.h"
#include "ETPhotoFunArea.h"
#include "ETPhotoFunCalendarium.h"
#include "ETPhotoFunCalendariumSchemaDialog.h"
#include "ETPhotoFunModel.h"
#include "ETPhotoFunPage.h"
#include "ETPhotoFunPageListModel.h"
#include "ETPictureAccess.h"
#include "ETUndoCommandAreaSetABK.h"
#include "ETUndoManager.h"

#include <QDebug>
#include <QDialog>
#include <QObject>

namespace {

// The answer is written only after the dialog was accepted, so a rejected dialog leaves it
// untouched.
bool runCalendarDialog(ETPhotoFunCalendarium* area, ETMacroEditContent::CalendarAnswer* answer)
{
    ETPhotoFunCalendariumSchemaDialog dialog(area);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    answer->startDate = dialog.startDate();
    answer->parameters = dialog.calendariumParameters();
    answer->forAllOfSameType = dialog.forAllOfSameType();
    return true;
}

// Holds the one runner shared by all these macros. It is returned by reference, so that the setter
// can replace it in place.
ETMacroEditContent::CalendarDialogRunner& calendarDialogRunner()
{
    static ETMacroEditContent::CalendarDialogRunner runner = runCalendarDialog;
    return runner;
}

} // namespace

ETMacroEditContent::ETMacroEditContent(ETUndoStack* stack, ETPhotoFunArea* area)
    : ETMacro(stack)
    , myArea(area)
{
}

QString ETMacroEditContent::text() const
{
    return QObject::tr("Inhalt bearbeiten");
}

void ETMacroEditContent::setCalendarDialogRunner(CalendarDialogRunner runner)
{
    // An empty runner brings the modal dialog back, so the stored function is never empty when
    // editCalendar calls it.
    calendarDialogRunner() = runner ? std::move(runner) : CalendarDialogRunner(runCalendarDialog);
}

int ETMacroEditContent::doCoreAction()
{
    if (!myArea)
        return 0;
    if (myArea->isImage() || myArea->isImageBackground())
        editPicture();
    else if (auto* calendar = dynamic_cast<ETPhotoFunCalendarium*>(myArea))
        editCalendar(calendar);
    return 1;
}

void ETMacroEditContent::editPicture()
{
    // Only a picture shown plainly (flags 0) or in its own variant (4) can be edited.
    const int flags = myArea->flags();
    if (flags != 0 && flags != 4) {
        qWarning().noquote() << QStringLiteral("Kann kein Bild bearbeiten, auf dem ein Effekt liegt");
        return;
    }
    ETImage* image = myArea->image();
    if (!image) {
        qWarning().noquote() << QStringLiteral("Kein Bild, das verändert werden könnte");
        return;
    }
    // A null image means there is no result to take over, and the area keeps its picture.
    const QImage result = ETPictureAccess::instance()->editPicture(image);
    if (result.isNull())
        return;
    ETImage* edited = ETItemRegistry::instance()->createImage(result, image, nullptr, nullptr);
    if (!edited) {
        qWarning().noquote() << QStringLiteral(
            "ETMacroEditContent::doCoreAction() das bearbeitete Bild konnte nicht gespeichert werden");
        return;
    }
    // Registered like every picture, so that it lives as long as the pictures do.
    ETItemRegistry::instance()->registerImage(edited);
    ETItemRegistry::instance()->registerItem(edited);
    // The size comes from the edited pixels, since the edit may have changed it.
    if (ETMetaData* metaData = edited->metaData()) {
        metaData->setValue(ETMetaData::Orientation, 1);
        metaData->setSize(result.size());
    }
    ETUndoManager::instance()->setETImage(myArea, edited);
    // An edited picture is not corrected again.
    push(new ETUndoCommandAreaSetABK(myArea, 0, text()));
}

void ETMacroEditContent::editCalendar(ETPhotoFunCalendarium* calendar)
{
    CalendarAnswer answer;
    if (!calendarDialogRunner()(calendar, &answer))
        return;
    ETUndoManager* undo = ETUndoManager::instance();
    ETPhotoFunPage* page = calendar->page();
    ETPhotoFunPageListModel* pages = page ? page->model() : nullptr;
    // The day is forced to 1, so an answer of 17 May becomes 1 May.
    if (pages && pages->model())
        undo->setCalendarDate(pages->model(), QDate(answer.startDate.year(), answer.startDate.month(), 1));

    // The edited calendar alone is the default. The list is rebuilt from all pages only when the
    // user asked for that and a page list exists.
    ETPhotoFunAreaList targets{calendar};
    if (answer.forAllOfSameType && pages) {
        targets.clear();
        for (ETPhotoFunPage* each : pages->pages())
            targets.append(each->areas().filterByType(CALENDARIUMAREA));
    }
    // The edited calendar's kind as it was, before the loop changes it.
    const bool onCover = page && page->isCalendarCover();
    const int layoutKind = calendar->parameters().type();
    for (ETPhotoFunArea* area : targets) {
        auto* target = dynamic_cast<ETPhotoFunCalendarium*>(area);
        // Calendars on a cover and calendars inside are kept apart, and so are different types: an
        // edit on an inner page never reaches the cover.
        if (!target || !target->page() || target->page()->isCalendarCover() != onCover
            || target->parameters().type() != layoutKind)
            continue;
        ETCalendariumParameters parameters(answer.parameters);
        // Each calendar keeps its own month offset. With offsets 0, 1 and 2 on three pages, taking
        // the answer's offset would make all three show the same month.
        parameters.setOffsetMonth(target->parameters().offsetMonth());
        undo->setCalendariumParameters(target, parameters, 0);
    }
}
