#pragma once

#include "ETProductConverter.h"

#include <QList>

class ETPhotoFunPage;
class ETTheme;

// Converts a photo book to another book type of the same orientation:
// another size, binding or page count. It asks before a change of binding
// (when askUser is set), brings the page count into the target's range,
// rebuilds the cover for the new binding (takes the cover pages away for a
// binding without them, adds empty ones where a book had none), rescales the areas, places the
// spine text again and gives a full-cover first page the target's
// counterpart of its background.
class ETFotoBookConverter : public ETProductConverter
{
public:
    ETFotoBookConverter(ETPhotoFunModel* model, const ETProductType& target);

    // Whether the user is asked before the binding changes and before the
    // page-count change removes filled pages; false after construction.
    bool askUser() const { return myAskUser; }
    void setAskUser(bool ask) { myAskUser = ask; }

    // Both types have the same orientation.
    bool canConvert() const override;
    bool convert() override;

    // The cover pages of the document in page order (a warning when there
    // are fewer than two).
    QList<ETPhotoFunPage*> coverPages() const;

    // Whether a change from one binding to another asks the user, and which
    // optional lines the question shows.
    struct BindingQuestion
    {
        bool asked = false;
        bool innerPages = false;
        bool bookletNote = false;
    };
    static BindingQuestion bindingQuestion(int from, int to);

private:
    // One of the cover operations: the first and last cover page get their
    // page types, every cover page the target's default templates of the theme.
    void rebuildCover(int firstType, int lastType, const ETTheme& theme);
    // Picks and runs the cover operation for the change of binding.
    void changeCover(int from, int to, const ETTheme& documentTheme);
    // The page count changed to count in one undoable step; 0 when nothing
    // was added or removed (the user refused to remove filled pages).
    int changePageCount(int count);
    // The document's covers follow the target's page configuration: a
    // target without cover pages (a stapled booklet) takes them away, a
    // target with them gives a book without any its empty cover pages, so
    // that the book is saved and opened again as it is.
    void matchCoverPages(const ETTheme& theme);
    // The target's counterpart of a full-cover first page's background.
    void replaceFirstPageBackground();

    bool myAskUser = false;
};
