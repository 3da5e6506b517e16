// The photo-print assistant: in the prints mode the user lets the program
// choose the best pictures of a large set. The assistant dialog for prints
// takes the pictures and the number to choose; the image selection tags the
// best ones, spread over the events, and they are handed to the prints
// mode's controller, which adds them to the order. Pictures it cannot print
// (missing, too large, damaged) are left out before choosing, and named.
// Made on the stack for each request.
#pragma once

#include "ETAutoBookSettings.h"
#include "ETImageList.h"

#include <QCoreApplication>
#include <QStringList>

class ETController;
class ETProgressDialogController;

class ETAutoPhotoAssistant
{
    Q_DECLARE_TR_FUNCTIONS(ETAutoPhotoAssistant)

public:
    // The receiver takes the chosen pictures through its addList().
    explicit ETAutoPhotoAssistant(ETController* receiver);

    // Runs the dialog and, when it is accepted, the selection; the dialog's
    // answer.
    bool start();

    ETImageList images;
    ETAutoBookSettings settings;
    ETController* receiver = nullptr;
    // Open only during the selection.
    ETProgressDialogController* progress = nullptr;

protected:
    bool runDialog();
    void select();
};
