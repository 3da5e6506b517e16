#pragma once

#include "ETDecorationSelectionController.h"

// The clipart chooser of the design panel.
class ETClipartSelectionController : public ETDecorationSelectionController
{
    Q_OBJECT

public:
    // Made on first use (any thread), never destroyed.
    static ETClipartSelectionController* instance();

public slots:
    // The editor opens the add-on catalogue on its cliparts page.
    void downloadMore() override;

private:
    ETClipartSelectionController();
};
