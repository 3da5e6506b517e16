#pragma once

#include "ETDecorationSelectionController.h"

// The passe-partout chooser of the layout panel: fadings over photos.
class ETFadingSelectionController : public ETDecorationSelectionController
{
    Q_OBJECT

public:
    // Made on first use (any thread), never destroyed.
    static ETFadingSelectionController* instance();

public slots:
    // The editor opens the add-on catalogue on its fadings page.
    void downloadMore() override;

private:
    ETFadingSelectionController();
};
