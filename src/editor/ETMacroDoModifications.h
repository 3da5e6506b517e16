#pragma once

#include "ETMacro.h"

#include <QList>

class ETPhotoFunPage;
class ETPhotoFunPageModification;
class ETProgressDialogController;

// "Modifikationen durchführen": prepared page changes (templates, pictures,
// picture background, headline, calendar colours) applied to the pages from
// the start page on, one record per page. With flag value 1 a page step is
// added first wherever the page there is missing or of another type; the
// other flag bits go on to the template operations. A cancelled progress
// dialog stops the run before the next record; what was done stays.
class ETMacroDoModifications : public ETMacro {
public:
    // Null records are left out; the records stay the caller's.
    ETMacroDoModifications(ETUndoStack* stack, ETPhotoFunPage* startPage,
                           const QList<ETPhotoFunPageModification*>& modifications, int flags,
                           ETProgressDialogController* progress);

    int doCoreAction() override;
    QString text() const override;

private:
    // False when the progress dialog was cancelled.
    bool apply(const ETPhotoFunPageModification& modification, ETPhotoFunPage* page, int index);
    bool canceled() const;

    ETPhotoFunPage* myStartPage;
    QList<ETPhotoFunPageModification*> myModifications;
    int myFlags;
    ETProgressDialogController* myProgress;
};
