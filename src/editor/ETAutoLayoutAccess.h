// What the editor asks of the automatic layout, which sits above it: whether
// pages are laid out again after pictures were dropped or removed, laying
// out pages again (at once or into a macro), the collage of a page's
// pictures, and running the assistant of the open book or calendar. The
// program installs the automatic layout behind it at its start (tests
// through their own set-up); until then no page is laid out again, a
// collage has no frames and no assistant runs.
#pragma once

#include "ETImageList.h"
#include "ETPhotoFunPageList.h"

#include <QList>
#include <QString>

class ETMacroListOfCommands;
class ETPhotoFunController;
class ETPhotoFunPage;
class ETPhotoFunPageModification;
class ETTemplate;

class ETAutoLayoutAccess
{
public:
    virtual ~ETAutoLayoutAccess();

    // Switches the laying out after drops and removals on or off.
    virtual void activate(bool on);
    // Whether drops and removals lay their page out again.
    virtual bool isActive() const;
    // Lays out again each page of the list that shows a picture.
    virtual void fire(const ETPhotoFunPageList& pages);
    // Lays the page out again; the text names it in a question; given a
    // macro, the steps go into it instead of running.
    virtual void relayout(ETPhotoFunPage* page, const QString& text, ETMacroListOfCommands* macro);
    // Whether the next laying out of the page has a layout to offer.
    virtual bool hasSuggestion(ETPhotoFunPage* page) const;
    // A frameless layout that empties the page for a collage; null without
    // an installed layout. The caller does not own it.
    virtual ETTemplate* collageTemplate(ETPhotoFunPage* page);
    // The page records of a collage of the pictures on the page (spread 1:
    // on its whole spread); the caller owns them.
    virtual QList<ETPhotoFunPageModification*> collage(const ETImageList& images, ETPhotoFunPage* page, int spread);
    // Runs the assistant of the editor's book or calendar; true when it ran
    // and built the product.
    virtual bool startAssistant(ETPhotoFunController* editor);

    // The installed access, or one that does nothing.
    static ETAutoLayoutAccess* instance();
    // Installs the access (not owned; it must outlive its use); null restores
    // the one that does nothing.
    static void install(ETAutoLayoutAccess* access);
};
