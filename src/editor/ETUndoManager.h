#pragma once

#include <QObject>

class ETPhotoFunPage;
class QUndoStack;

// Keeps the undo stack of the editor.
class ETUndoManager : public QObject
{
    Q_OBJECT

public:
    static ETUndoManager* instance();

    QUndoStack* undoStack() const { return m_undoStack; }
    // Clears the undo stack and marks it clean.
    void clearUndoStack();

    // Removes the areas of the page whose kind has a bit of typeMask and that
    // lie on the page by a relation code of relationMask (all of them with
    // force); the removed areas are deleted. Applied at once.
    void removeAreas(ETPhotoFunPage* page, uint typeMask, uint relationMask, bool force);
    // Removes the page background's templates of the background types in sideMask.
    void removeContent(ETPhotoFunPage* page, int sideMask);

private:
    ETUndoManager();

    QUndoStack* m_undoStack = nullptr;
};
