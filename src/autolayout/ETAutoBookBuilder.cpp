/*
 * Supplies the photo book's own parts of the assistant run: the question, the dialog and the
 * compiler, which the base class calls for in that order.
 */
#include "ETAutoBookBuilder.h"

#include "ETAutoBookCompiler.h"
#include "ETAutoBookDialog.h"
#include "ETPhotoFunController.h"
#include "ETPhotoFunModel.h"
#include "ETProgressDialogController.h"
#include "ETRequesterController.h"

ETAutoBookBuilder::ETAutoBookBuilder(ETPhotoFunController* editor)
    : ETAutoBookBuilderAbstract(editor)
{
}

bool ETAutoBookBuilder::askForExistingContent(bool* overwrite)
{
    return ETRequesterController::instance()->askAssistantWithBookContent(overwrite);
}

ETAutoBookDialog* ETAutoBookBuilder::createDialog(bool overwrite)
{
    ETPhotoFunModel* document = model();
    // Without a document the dialog is told of 0 used pages.
    return new ETAutoBookDialog(nullptr, editor(), productType(), document ? document->numberOfUsedNormalPages() : 0,
                                overwrite, tr("Fotobuch erstellen"), QStringLiteral("icons/head/fbaissi_01.png"),
                                QStringLiteral("icons/head/assistentlogo_fb.png"));
}

ETAutoBookCompilerAbstract* ETAutoBookBuilder::createCompiler()
{
    // Must be called after the dialog's choices are copied and progress is set, since the compiler
    // is given both here.
    return new ETAutoBookCompiler(settings, pageCount, productType(), images, progress);
}
