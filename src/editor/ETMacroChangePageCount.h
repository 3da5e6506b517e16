#pragma once

#include "ETMacro.h"

#include <functional>

class ETPhotoFunModel;

// "Seitenanzahl ändern": grows the product's normal pages to the wanted
// number one page step at a time (new pages before trailing empty pages,
// with the templates the product remembers for new left and right pages),
// or removes normal pages from the end, asking first when they hold content
// unless told not to ask.
class ETMacroChangePageCount : public ETMacro {
public:
    ETMacroChangePageCount(ETUndoStack* stack, ETPhotoFunModel* model, int wanted, int doNotAsk);

    int doCoreAction() override;
    QString text() const override;

    // What runs after every change of a page count that was not refused (a
    // photo book adjusts itself to its new size); none by default.
    using PageCountHook = std::function<void(ETPhotoFunModel*)>;
    static void setPageCountHook(const PageCountHook& hook);

private:

    ETPhotoFunModel* myModel;
    int myWanted;
    int myDoNotAsk;
};
