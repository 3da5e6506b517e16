#pragma once

#include "ETTheme.h"

class ETPhotoFunModel;
class ETPhotoFunPageListModel;
class ETProductType;
class QString;
class ETProgressDialogController;

// Steps that every reader of project files takes alike.
class ETProjectReaderSteps
{
public:
    // The readers make the pages' areas with their notifications held back;
    // afterwards every page's areas notify again, each page one step of the
    // progress.
    // After the product's templates are loaded: a calendar starts on its stored
    // "dd.MM.yyyy" date, or on 1 January of this year when there is none; the
    // user hears when the book's theme has expired (unless told not to ask).
    // Gives the book's theme.
    static ETTheme applyStartDateAndTheme(ETPhotoFunModel* model, const ETProductType& type,
                                       const QString& startDate, const QString& themeId, bool askWhenExpired = true);
    // The product type a project saved as the type opens as: a photo book
    // whose article code the catalogue no longer sells opens as the book
    // sold in its place (the family's "replaces"); every other type, and a
    // book nothing replaces, is the saved one.
    static ETProductType soldTypeOf(const ETProductType& saved);
    // The progress may be null (a reader that shows none).
    static void resumeAreaSignals(const ETPhotoFunPageListModel* pages, ETProgressDialogController* progress);
};
