#pragma once

#include "ETCalendariumParameters.h"
#include "ETMacro.h"

#include <QDate>

#include <functional>

class ETPhotoFunCalendarium;

// "Inhalt bearbeiten": edits what an area shows. A picture opens in the photo
// viewer and an edited result replaces it as a new picture; a calendar opens
// in its dialog and the accepted settings change the calendar's date and the
// calendar (or every calendar of the same kind).
class ETMacroEditContent : public ETMacro {
public:
    ETMacroEditContent(ETUndoStack* stack, ETPhotoFunArea* area);

    // 0 without an area; refusals are logged and leave an empty entry.
    int doCoreAction() override;
    QString text() const override;

    // What the user accepted in the calendar dialog.
    struct CalendarAnswer
    {
        // The first day of the chosen month and year.
        QDate startDate;
        ETCalendariumParameters parameters;
        // Apply to every calendar of the same kind.
        bool forAllOfSameType = false;
    };
    // Shows the calendar dialog for the area; true when accepted, with the
    // answer filled. The default runs the modal dialog; tests answer directly.
    using CalendarDialogRunner = std::function<bool(ETPhotoFunCalendarium* area, CalendarAnswer* answer)>;
    static void setCalendarDialogRunner(CalendarDialogRunner runner);

private:
    void editPicture();
    void editCalendar(ETPhotoFunCalendarium* calendar);

    ETPhotoFunArea* myArea;
};
