/*
 * Checks the wanted page count with the model, lets the model carry out the change with this macro
 * as its step maker, then runs the shared hook.
 */
#include "ETMacroChangePageCount.h"

#include "ETPhotoFunModel.h"

#include <QObject>

namespace {

ETMacroChangePageCount::PageCountHook& pageCountHook()
{
    // Built at first use, so a hook can be set even during static initialisation.
    static ETMacroChangePageCount::PageCountHook hook;
    return hook;
}

} // namespace

ETMacroChangePageCount::ETMacroChangePageCount(ETUndoStack* stack, ETPhotoFunModel* model, int wanted, int doNotAsk)
    : ETMacro(stack)
    , myModel(model)
    , myWanted(wanted)
    , myDoNotAsk(doNotAsk)
{
}

QString ETMacroChangePageCount::text() const
{
    return QObject::tr("Seitenanzahl ändern");
}

void ETMacroChangePageCount::setPageCountHook(const PageCountHook& hook)
{
    pageCountHook() = hook;
}

int ETMacroChangePageCount::doCoreAction()
{
    if (!myModel || !myModel->takesPageCount(myWanted))
        return 0;
    const int result = myModel->stepChangePageCount(*this, myWanted, myDoNotAsk);
    // Runs even when the result is 0; the test is needed because calling an empty std::function
    // throws.
    if (pageCountHook())
        pageCountHook()(myModel);
    return result;
}
