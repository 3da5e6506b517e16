#pragma once

#include "ETTheme.h"

#include <QList>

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
    // How many page elements a reader reads: the file's "totalpages" (30
    // when it has none). A value that counts no page (not a number, below
    // one: a hand-edited file) would read none and open the book empty: the
    // file's own page elements are read instead, and note gets the line that
    // tells the user so (when there are any).
    static int pageElementsToRead(const QString& totalPages, qsizetype elements, QString* note);
    // The line that tells the user that page elements with content were not
    // read (the file's page counts do not fit its pages); empty for none.
    static QString unreadPagesNote(int count);
    // The line that tells the user that a file's pages are not all there or
    // not in their order (a hand-edited or broken file): numbers holds each
    // page element's "pagenr" in file order (0 for pages outside the count,
    // -1 where an element has none), pagesNamed the page count of the
    // file's header (-1 when it names none); a file without any numbers is
    // taken as it is. The pages are read in file order all the same, so
    // what follows a gap moves up by one and changes its side: the user must
    // hear it. Empty for a sound file.
    static QString pageNumbersNote(const QList<int>& numbers, int pagesNamed);
};
