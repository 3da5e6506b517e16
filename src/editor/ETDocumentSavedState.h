// The state in which the editor's document was last saved, opened or made:
// the step of the history it stood at and the project text it would be
// saved as. An undo or redo that leads back to that step with the same text
// leaves the document as it was saved: it no longer counts as changed.
// Comparing the text, not only the step, keeps a change made beside the
// history (a binding chosen, the assistant's book) or a step that replaced
// the saved one from being taken for the saved state.
#pragma once

#include <QPointer>
#include <QString>

class ETPhotoFunModel;

class ETDocumentSavedState
{
public:
    // Remembers the document as it is now, at the step of the history; a
    // changed document (or none) leaves nothing to come back to.
    void remember(ETPhotoFunModel* model, int historyStep);
    void forget();
    // Whether the document stands at the remembered step as it was then.
    bool isBackAt(ETPhotoFunModel* model, int historyStep) const;

private:
    // The project text of the document, every picture by its path.
    static QString textOf(ETPhotoFunModel* model);

    QPointer<ETPhotoFunModel> myModel;
    int myStep = -1;
    QString myText;
};
