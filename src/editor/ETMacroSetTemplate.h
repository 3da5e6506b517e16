#pragma once

#include "ETMacro.h"

class ETPhotoFunPage;
class ETTemplate;

// "Template setzen": the template becomes a background template of the page.
// The background templates it replaces go with their content, and its layout
// areas come onto the page taking over the old pictures and texts.
// Flags (passed on unchanged): 2 a template that is no page template brings
// no texts, 4 keep picture backgrounds, 16 even on a locked page, 32 keep the
// areas for a page template without layout, 64 lay out nothing, 128 keep
// calendar areas.
class ETMacroSetTemplate : public ETMacro {
public:
    ETMacroSetTemplate(ETUndoStack* stack, ETPhotoFunPage* page, ETTemplate* templ, int flags);

    int doCoreAction() override;
    QString text() const override;

    // A page template covers whole pages: its page types meet mask 500.
    static bool isPageTemplate(const ETTemplate* templ);

private:
    ETPhotoFunPage* myPage;
    ETTemplate* myTemplate;
    int myFlags;
};
