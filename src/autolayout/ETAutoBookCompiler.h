// The photo book's compiler: from the assistant's settings and pictures it
// makes the three lists of page records the book builder applies: the pages
// of the user's content templates, the cover (a clamp binding takes the
// cover picture on a page of its own; hard- and softcover books and booklets
// get the theme's or the content template's cover, or a photo that is good
// enough as the cover's background, and up to four cover pictures) and the
// pages of the distributed pictures, cluster by cluster within the page
// budget.
#pragma once

#include "ETAutoBookCompilerAbstract.h"

class ETImage;
class ETPhotoFunPage;

class ETAutoBookCompiler : public ETAutoBookCompilerAbstract
{
public:
    ETAutoBookCompiler(const ETAutoBookSettings& settings, int pageCount, const ETProductType& productType,
                       const ETImageList& images, ETProgressDisplay* progress);

    QList<ETPhotoFunPageModification*> contentPages() override;
    // A cover template of the theme or of the first content template is put
    // onto the document's first page at once, as one undoable step, rather
    // than into the list.
    QList<ETPhotoFunPageModification*> coverPages() override;
    // The cover step for a cover that is or is not designable and the
    // binding the product type has. The configuration answers the two from
    // different data: the first binding it lists for the type decides
    // whether the cover is designed, the type's binding how.
    QList<ETPhotoFunPageModification*> coverPagesFor(bool designableCover, int binding);
    QList<ETPhotoFunPageModification*> templatePages() override;

private:
    // The photo for the cover's background: the cover photo, else the first
    // candidate, that is whole and good enough to cover the whole cover;
    // null when none is.
    ETImage* coverBackground(ETPhotoFunPage* coverPage) const;
};
