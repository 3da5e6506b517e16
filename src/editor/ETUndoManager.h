#pragma once

#include "ETPhotoFunPageList.h"
#include "ETUndoStack.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class ETImage;
class ETPhotoFunArea;
class ETPhotoFunAreaList;
class ETPhotoFunBackground;
class ETPhotoFunModel;
class ETPhotoFunPage;
class ETTemplate;


// Keeps the undo stack of the editor.
class ETUndoManager : public QObject
{
    Q_OBJECT

public:
    static ETUndoManager* instance();

    ETUndoStack* undoStack() const { return m_undoStack; }
    // Clears the undo stack and marks it clean.
    void clearUndoStack();

    // Removes the areas of the page whose kind has a bit of typeMask and that
    // lie on the page by a relation code of relationMask (all of them with
    // force), as one undoable step; the removed areas stay with the undo stack.
    void removeAreas(ETPhotoFunPage* page, uint typeMask, uint relationMask, bool force);
    // Removes the page background's templates of the background types in
    // sideMask, as one undoable step.
    void removeContent(ETPhotoFunPage* page, int sideMask);

    // "Hintergrundtemplate setzen": sets the template into the page background. Applied at once.
    void setBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ);
    // Takes the template out of the page background when it is stored there. Applied at once.
    void removeBackgroundTemplate(ETPhotoFunBackground* background, ETTemplate* templ);

    // Page operations, applied at once until the undo commands exist.
    // Takes the pages out of the document ("Seiten entfernen") and deletes them.
    void removePages(ETPhotoFunModel* model, const ETPhotoFunPageList& pages);
    // Applies a template to a page (the page's own template rules).
    void setTemplate(ETPhotoFunPage* page, ETTemplate* templ, int flags);
    // Applies templates to a page, one after the other ("Templates festlegen").
    void setPageTemplates(ETPhotoFunPage* page, const QList<ETTemplate*>& templates, int mode, int flags);
    // "Seitenstatus ändern": sets the lock state of the first page of the page's spread.
    void setPageLocked(ETPhotoFunPage* page, int state);

    // "Bild setzen": puts the picture into a picture area and fits it there;
    // false for another kind of area or without a picture. Applied at once.
    bool setETImage(ETPhotoFunArea* area, ETImage* image);
    // "Layout setzen": the page's layout areas (flag 128 keeps calendar
    // areas, flag 2 texts) leave the page and are deleted, page numbers and
    // spine texts stay; the new areas are added in their order, each picture frame
    // taking the picture of the first old frame that held one (turned
    // upright when the frames' rotations differ by a quarter or half
    // turn). Applied at once.
    void setLayout(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas, int flags);

    // The page operations run so far, oldest first ("removePages 3", "setTemplate <name>",
    // "setPageTemplates <n>", "setPageLocked <state>"), for the editor's tests.
    QStringList pageOperations() const { return m_pageOperations; }
    void clearPageOperations() { m_pageOperations.clear(); }

private:
    ETUndoManager();
    // Old layout areas that stay on the page: page numbers and spine texts.
    bool keepsPlaceInLayout(ETPhotoFunArea* area) const;
    // A new layout area takes over the content of an old one of its kind.
    void takeOverContent(ETPhotoFunArea* area, ETPhotoFunArea* donor);

    ETUndoStack* m_undoStack = nullptr;
    QStringList m_pageOperations;
};
