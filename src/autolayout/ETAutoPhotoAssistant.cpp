#include "ETAutoPhotoAssistant.h"

#include "ETAutoBookDialog.h"
#include "ETAutoImageSelection.h"
#include "ETAutoUnusablePictures.h"
#include "ETClusterList.h"
#include "ETController.h"
#include "ETImage.h"
#include "ETOrderableItemList.h"
#include "ETProgressDialogController.h"
#include "ETRequesterAnswerSource.h"

#include <QSet>

#include <memory>
#include <utility>

ETAutoPhotoAssistant::ETAutoPhotoAssistant(ETController* receiver)
    : receiver(receiver)
{
}

bool ETAutoPhotoAssistant::start()
{
    if (!runDialog())
        return false;
    select();
    return true;
}

bool ETAutoPhotoAssistant::runDialog()
{
    // The dialog titles itself with the edition's name of the assistant.
    ETAutoBookDialog dialog(nullptr, receiver, ETProductType(ETAutoBookDialog::PrintsProductType), 0, false,
                            tr("Auswahl starten"), QStringLiteral("icons/head/fotoassi_01.png"),
                            QStringLiteral("icons/head/assistentlogo_df.png"));
    if (ETRequesterAnswerSource::current()->execDialog(&dialog) != 1)
        return false;
    images = dialog.images();
    settings = dialog.settings();
    return true;
}

void ETAutoPhotoAssistant::select()
{
    // A damaged picture would be chosen and printed grey where its data end,
    // a too large one could not be prepared, a missing one not printed at
    // all: they are left out before choosing, and named.
    ETAutoUnusablePictures::takeOut(images).tell();
    if (images.isEmpty())
        return;
    auto dialog = std::make_unique<ETProgressDialogController>();
    progress = dialog.get();
    progress->start(tr("Automatische Auswahl startet..."), 1, 0, nullptr);
    ETAutoImageSelection selection(images, settings, progress);
    selection.run();
    ETImageList chosen;
    // The grouping preview's clusters may still hold a damaged picture.
    const QSet<ETImage*> usable(images.cbegin(), images.cend());
    for (ETImage* picture : selection.taggedImages()) {
        if (usable.contains(picture))
            chosen << picture;
    }
    // The selection hands its clusters over; the pictures stay the user's.
    delete selection.clusters;
    // The dialog's grouping preview may have left its clusters in the record.
    delete settings.clusters;
    settings.clusters = nullptr;
    progress = nullptr;
    dialog->finish(0);
    if (receiver)
        receiver->addList(ETImageList::toItemList(chosen));
}
