#pragma once

#include "ETMacro.h"

#include <QList>

class ETPhotoFunPage;
class ETTemplate;

// "Templates setzen": spreads each template over the pages its insertion
// strategy names, starting at the page, and follows the template's chain:
// a joined successor onto the same page, any other onto the next page.
// Strategies: 0 the template's own (1 when that is 0), 1 this page, 2 all
// pages, 3 first normal to last non-empty page, 4-7 the pages of 3 with
// alignment 1, 2, 16, 32, 8 this page to the end, 9 by this page's alignment.
class ETMacroSetPageTemplates : public ETMacro {
public:
    ETMacroSetPageTemplates(ETUndoStack* stack, ETPhotoFunPage* page, const QList<ETTemplate*>& templates,
                            int insertionStrategy, int flags);

    int doCoreAction() override;
    QString text() const override;

private:
    ETPhotoFunPage* myPage;
    QList<ETTemplate*> myTemplates;
    int myStrategy;
    int myFlags;
};
