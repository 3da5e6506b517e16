/*
 * Supplies the calendar's own versions of three steps of an assistant run: the question about
 * existing content, the dialog and the compiler.
 */
#include "ETAutoCalendarBuilder.h"

#include "ETAutoBookDialog.h"
#include "ETAutoCalendarCompiler.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"

ETAutoCalendarBuilder::ETAutoCalendarBuilder(ETPhotoFunController* editor)
    : ETAutoBookBuilderAbstract(editor)
{
}

bool ETAutoCalendarBuilder::askForExistingContent(bool* overwrite)
{
    return ETRequesterController::instance()->askAssistantWithCalendarContent(overwrite);
}

ETAutoBookDialog* ETAutoCalendarBuilder::createDialog(bool overwrite)
{
    ETPhotoFunModel* document = model();
    // Without an open document the dialog is told of no used pages.
    return new ETAutoBookDialog(nullptr, editor(), productType(), document ? document->numberOfUsedNormalPages() : 0,
                                overwrite, tr("Kalender erstellen"),
                                QStringLiteral("icons/head/diatxt_d03_kalassi_01.png"),
                                QStringLiteral("icons/head/assistentlogo_fg.png"));
}

ETAutoBookCompilerAbstract* ETAutoCalendarBuilder::createCompiler()
{
    // The compiler copies the settings, so they must be final by now; later changes to the
    // builder's settings do not reach it.
    return new ETAutoCalendarCompiler(settings, pageCount, productType(), images, progress);
}
