#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETImageList.h"
#include "ETPhotoFunPageAlignment.h"
#include "ETPhotoFunPageList.h"
#include "ETTemplateInsertionStrategy.h"

#include <QCoreApplication>
#include <QString>

class ETImage;
class ETPhotoFunController;
class ETPhotoFunImage;
class ETPhotoFunPage;
class ETPhotoFunPosition;
class ETTemplate;
class ETTemplateList;

// The editor's layouts and backgrounds: templates chosen or dropped on the
// pages, picture backgrounds set and removed, collages, and what the layout
// and background panels follow (the page type of the shown spread, the
// layout chooser's entry for its number of pictures). Each change is one
// undoable step of the undo manager. The editor's controller owns it.
class ETPhotoFunControllerLayout
{
    Q_DECLARE_TR_FUNCTIONS(ETPhotoFunController)

public:
    explicit ETPhotoFunControllerLayout(ETPhotoFunController& editor);

    // The page's layout as template text (the debugging window's content).
    static QString layoutText(ETPhotoFunPage* page);

    // A template double-clicked in a chooser: on the current area's page
    // (its spread for a spread template), else on the shown pages.
    void changeTemplateByDoubleClick(ETTemplate* theTemplate);
    void setTemplateOnAllPages(ETTemplate* theTemplate, bool force, ETTemplateInsertionStrategy strategy);
    // The templates on the first (alignment 1, 16, 17) or last shown page.
    void setTemplatesOnPage(ETPhotoFunPageAlignment alignment, const ETTemplateList& templates, bool agreed);
    void dropTemplatesOnLastPage(const ETTemplateList& templates);
    void dropTemplatesOnPage(const ETPhotoFunPosition& position, const ETTemplateList& templates);
    void removeImageBackgroundOnPage(ETPhotoFunPage* page);
    void removeImageBackgrounds(const ETPhotoFunPageList& pages);
    void setImageBackground(ETPhotoFunPage* page, ETImage* image, bool onWholeBundle);
    void setImageBackground(ETPhotoFunPage* page, ETPhotoFunImage* area, bool onWholeBundle);
    void makeCollage(const ETImageList& images, ETPhotoFunPage* page, bool onWholeBundle);

    // The page type the layout and background panels offer for the spread.
    ETPhotoFunPageType pageTypeForPanels() const;
    // The layout chooser shows its entry for the number of pictures of the
    // shown spread's fuller page (books and calendars laid out side by side).
    void syncLayoutChooser();

private:
    ETPhotoFunController& myEditor;
};
