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

    // Runs of the user's actions. Two steps in a row fold into one entry of
    // the history (the same kind of change on the same areas) only when
    // they belong to the same run. A mouse gesture is a run of its own, so
    // that its many steps make one entry, but never folds into the entry
    // before or after it: beginRun() with no argument before its first
    // step, endRun() after its last. A repeated key passes its own fixed run
    // (ArrowKeysRun), so that presses in a row fold with each other and with
    // nothing else. Outside a run the steps are of run 0.
    enum { NoRun = 0, ArrowKeysRun = 1 };
    void beginRun(int run = -1);
    void endRun();
    int currentRun() const { return myRun; }

    // Deletes every command (and with them their snapshots), then the areas
    // and pages the commands kept alive that are in no page or page list;
    // then announces cleared(). Clear the stack before deleting a document.
    void clear();

    // Remembers every area, page and page list a snapshot names.
    void keepSubjectsOf(const ETMemento* memento);
    void keepArea(ETPhotoFunArea* area);
    void keepPage(ETPhotoFunPage* page);

    // The steps of the history below the index that hold a change of the
    // document. A step whose bracket got no command (a dialog cancelled
    // inside it, a step refused) stays in the history but changes nothing.
    int changingStepsBelow(int index) const;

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
    // The history was cleared: the document's present state is its first.
    void cleared();

private:
    void keepPageList(ETPhotoFunPageListModel* pageList);
    void deleteDetachedSubjects();
    void beforeNewEntry();
    static bool holdsChange(const QUndoCommand* entry);

    int myOpenMacros = 0;
    int myRun = NoRun;
    // The last run number given to a gesture; fixed runs lie below FirstGestureRun.
    static constexpr int FirstGestureRun = 16;
    int myLastGestureRun = FirstGestureRun - 1;
    std::function<void()> myBeforeNewEntry;
    bool myInBeforeNewEntry = false;
    QHash<ETPhotoFunArea*, QPointer<ETPhotoFunArea>> myAreas;
    QHash<ETPhotoFunPage*, QPointer<ETPhotoFunPage>> myPages;
    QHash<ETPhotoFunPageListModel*, QPointer<ETPhotoFunPageListModel>> myPageLists;
};
