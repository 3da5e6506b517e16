#pragma once

#include "ETFactory.h"

// Builds the panel of the edited product's properties: binding and page
// count, calendar start, size or variant, decoration group and size; the
// controls talk to the editor controller and the property widget.
class ETDockWidgetFactoryProductProperties : public ETFactory
{
    Q_OBJECT

public:
    ETDockWidgetFactoryProductProperties();
    ~ETDockWidgetFactoryProductProperties() override;

    // Builds the panel; the caller keeps it.
    QWidget* createWidget(QWidget* parent);
};
