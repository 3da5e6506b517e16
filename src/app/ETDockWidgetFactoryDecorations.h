#pragma once

#include "ETFactory.h"

class ETDecorationSelectionController;

// Builds the decoration chooser panels ("Clipart" and "Passepartout"): one
// factory builds both, each with its own chooser.
class ETDockWidgetFactoryDecorations : public ETFactory
{
    Q_OBJECT

public:
    static ETDockWidgetFactoryDecorations* instance();

    QWidget* createWidget(QWidget* parent, ETDecorationSelectionController* chooser);

private:
    ETDockWidgetFactoryDecorations();
};
