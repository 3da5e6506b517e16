#pragma once

#include "ETFactory.h"
#include "ETProgramModeID.h"

#include <QSet>

class QStackedWidget;

// Base of the factories that build one program mode's page (editor, DVD
// mode, prints mode, cart). buildMode() builds the page, adds it to the main
// window's stack of mode pages and hands the mode its page, its controller
// and the docks it shows.
class ETModeFactory : public ETFactory
{
    Q_OBJECT

public:
    explicit ETModeFactory(ETController* controller);
    ~ETModeFactory() override;

    virtual void buildMode() = 0;

protected:
    // The main window's stack of mode pages; null while there is none.
    static QStackedWidget* modeStack();
    // Adds the page to the stack and hands the program mode of the id its
    // page, controller, docks and mode button (null: none).
    static void addModePage(ETProgramModeID id, QWidget* page, ETController* controller, const QSet<int>& docks,
                            QAbstractButton* modeButton = nullptr);
};
