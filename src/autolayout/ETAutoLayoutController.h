// The automatic layout of the editor's pages. While the user adds or removes
// pictures and texts, a page's layout may no longer suit it: the controller
// keeps per page a queue of the layouts that suit its pictures and texts,
// best first, and puts the next one onto the page each time the editor asks
// (action 103, or a drop or removal while the automatic layout is switched
// on with action 102). When no layout suits, the user may have a collage
// made of the page's pictures or give up some of its texts. Only pages of
// books and calendars are laid out, and only normal pages (type 16 or bit
// 64). One controller serves the program.
#pragma once

#include "ETImageList.h"
#include "ETPhotoFunPageList.h"
#include "ETProductType.h"
#include "ETProgramModeID.h"
#include "ETTemplateList.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class ETAutoTemplateChooser;
class ETMacroListOfCommands;
class ETPhotoFunPage;
class ETPhotoFunPageModification;

class ETAutoLayoutController : public QObject
{
    Q_OBJECT

public:
    static ETAutoLayoutController* instance();
    ~ETAutoLayoutController() override;

    // Whether the editor lays a page out again after a drop or a removal;
    // fire() itself does not ask.
    bool isActive() const { return m_active; }

    // The chooser of the layouts; made for the editor's product type when
    // there is none.
    ETAutoTemplateChooser* chooser();
    // Replaces the chooser by one of the caller's (owned from now on).
    void setChooser(ETAutoTemplateChooser* chooser);

    // The filled picture areas' pictures in area order, their number, and
    // the number of filled text areas a layout holds (page numbers and the
    // spine's text, which stay whatever layout comes, do not count).
    static ETImageList imagesOnPage(ETPhotoFunPage* page);
    static int imageCount(ETPhotoFunPage* page);
    static int textAreaCount(ETPhotoFunPage* page);

    // The page's queue of layouts still to offer, best first.
    ETTemplateList queue(ETPhotoFunPage* page) const;
    bool hasQueue(ETPhotoFunPage* page) const { return m_queues.contains(page); }
    // Whether fire() has a layout to offer the page: one still queued, or
    // pictures on a page it lays out, for which it fills the queue.
    bool hasSuggestion(ETPhotoFunPage* page) const;
    // True when the page's queue is empty or its first layout no longer
    // holds the page's pictures and texts.
    bool situationChanged(ETPhotoFunPage* page);
    // Fills the page's queue afresh with the layouts for its pictures and
    // n texts fewer than it has.
    void fillQueue(ETPhotoFunPage* page, int n);
    // Puts the first layout of the queue onto the page (into the macro when
    // given) and takes it off the queue.
    void applyNext(ETPhotoFunPage* page, ETMacroListOfCommands* macro);

public slots:
    void activateAutoLayout(bool on);
    void clearQueue();
    // Lays the page out again; the text names the page in the question; with
    // a macro the steps go into it instead of running.
    void fire(ETPhotoFunPage* page, const QString& text, ETMacroListOfCommands* macro);
    void fire(ETPhotoFunPage* page, const QString& text);
    void fire(ETPhotoFunPage* page);
    // Each page of the list that shows a picture (the editor's explicit
    // command: it runs whether or not the automatic layout is on).
    void fire(const ETPhotoFunPageList& pages);
    // A new chooser for the product type, with every layout bit and not strict.
    void configure(const ETProductType& productType);
    // Entering the editor (mode 2) makes the chooser for its product anew.
    void refreshLayoutManager(ETProgramModeID mode);

private:
    ETAutoLayoutController() = default;

    ETTemplateList& queueOf(ETPhotoFunPage* page);
    void forget(ETPhotoFunPage* page);

    QHash<ETPhotoFunPage*, ETTemplateList> m_queues;
    // The destroyed() connection of each page with a queue: a page deleted
    // and another made at its address must not inherit its queue.
    QHash<ETPhotoFunPage*, QMetaObject::Connection> m_watches;
    std::unique_ptr<ETAutoTemplateChooser> m_chooser;
    bool m_active = false;
    // Page records handed to a macro: the macro reads them whenever it is
    // done or redone, so they live as long as the controller.
    std::vector<std::unique_ptr<ETPhotoFunPageModification>> m_macroRecords;
};
