#pragma once

#include "ETPhotoFunAreaList.h"

#include <QHash>
#include <QPointer>
#include <QUndoStack>

#include <functional>

class ETMemento;
class ETPhotoFunArea;
class ETPhotoFunPage;
class ETPhotoFunPageListModel;
class ETUndoCommand;

// The editor's one undo stack. Besides the commands it keeps track of the
// areas and pages that its commands' snapshots name: an area taken off a page
// or a page taken out of the document stays alive as long as a command may
// put it back, and the stack deletes those that are then in no page or page
// list when it is cleared.
class ETUndoStack : public QUndoStack {
    Q_OBJECT

public:
    explicit ETUndoStack(QObject* parent = nullptr);
    ~ETUndoStack() override;

    // Stores this stack in the command first (QUndoStack::push runs the
    // command's redo() at once, and the command reports through its stack),
    // then pushes it.
    void push(ETUndoCommand* command);
    // QUndoStack's brackets, counted so that push() knows whether one is open.
    void beginMacro(const QString& text);
    void endMacro();

    // Deletes every command (and with them their snapshots), then the areas
    // and pages the commands kept alive that are in no page or page list.
    // Clear the stack before deleting a document.
    void clear();

    // Remembers every area, page and page list a snapshot names.
    void keepSubjectsOf(const ETMemento* memento);
    void keepArea(ETPhotoFunArea* area);
    void keepPage(ETPhotoFunPage* page);

    // Called by the commands after an undo or redo.
    void emitRelevantPageAndAreasChanged(ETPhotoFunPage* page, const ETPhotoFunAreaList& areas);

    // Runs before a new entry of the history begins (a command pushed or a
    // bracket opened while none is open), not again for the entries it
    // makes itself: the editor closes the typing into a text there, so that
    // the typing stands before the new step in the history.
    void setBeforeNewEntry(std::function<void()> hook) { myBeforeNewEntry = std::move(hook); }

signals:
    // The page and the areas the command just undone or redone touched.
    void relevantPageAndAreasChanged(ETPhotoFunPage* thePage, ETPhotoFunAreaList theAreas);

private:
    void keepPageList(ETPhotoFunPageListModel* pageList);
    void deleteDetachedSubjects();
    void beforeNewEntry();

    int myOpenMacros = 0;
    std::function<void()> myBeforeNewEntry;
    bool myInBeforeNewEntry = false;
    QHash<ETPhotoFunArea*, QPointer<ETPhotoFunArea>> myAreas;
    QHash<ETPhotoFunPage*, QPointer<ETPhotoFunPage>> myPages;
    QHash<ETPhotoFunPageListModel*, QPointer<ETPhotoFunPageListModel>> myPageLists;
};
