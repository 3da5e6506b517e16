// The book assistant as the tests of the main window run it: chosen in the
// menu "Fenster" of an open photo book, its dialog answered by a scripted
// requester.
#pragma once

#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETAutoBookDialog.h"
#include "ETKeyAccountTexts.h"

#include <QDialog>

namespace BookAssistant {

// Chooses the assistant's entry in the menu "Fenster" while the scripted
// requester answers the dialog and what follows it: the number of pictures
// the dialog's pool held, -1 when no assistant dialog came, -2 when the
// menu has no such entry.
inline int runFromMenu(ZelkScriptedRequester& scripted)
{
    int pool = -1;
    scripted.setOnDialog([&pool](QDialog* window) {
        if (auto* dialog = qobject_cast<ETAutoBookDialog*>(window))
            pool = int(dialog->images().size());
    });
    const bool chosen = AppTest::chooseMenuEntry(QStringLiteral("Fenster"),
                                                 ETKeyAccountTexts::instance()->text(4) + QStringLiteral("..."));
    scripted.setOnDialog({});
    return chosen ? pool : -2;
}

} // namespace BookAssistant
