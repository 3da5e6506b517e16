// The photo viewer's window run for real inside a test: the requester's
// questions are answered from the script, but the viewer's window runs its
// own loop, with the test's session inside it as the user would act, and a
// guard closes a window that a failing session left open.
#pragma once

#include "AppTestSupport.h"
#include "ZelkScriptedRequester.h"

#include "ETApplicationController.h"
#include "ETProgramMode.h"

#include <QDialog>
#include <QObject>
#include <QTimer>

#include <functional>

class BestShowWindowAnswers : public ZelkScriptedRequester
{
public:
    // What the user does in the window, once it runs.
    std::function<void(QDialog*)> session;
    bool viewerRan = false;

    int execDialog(QDialog* dialog) override
    {
        if (dialog->objectName() != QLatin1String("bestshow"))
            return ZelkScriptedRequester::execDialog(dialog);
        viewerRan = true;
        QTimer::singleShot(0, dialog, [this, dialog] {
            if (session)
                session(dialog);
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, dialog, &QDialog::reject);
        guard.start(60000);
        return dialog->exec();
    }
};

// Back to the start page (its mode button where there is one) and a click
// on the premium prints' button; false when the button is missing.
inline bool bestShowEnterPremiumPrints()
{
    ETProgramMode* home = ETApplicationController::instance()->programMode(ProgramModeStartPage);
    if (home->modeButton())
        QTest::mouseClick(home->modeButton(), Qt::LeftButton);
    else
        ETApplicationController::instance()->raiseHomePage();
    return AppTest::clickStartButton(QStringLiteral("premiumfoto: normal"));
}
