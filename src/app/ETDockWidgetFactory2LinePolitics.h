#pragma once

#include "ETFactory.h"

// Builds the quality choice of the prints mode: premium or standard prints.
class ETDockWidgetFactory2LinePolitics : public ETFactory
{
    Q_OBJECT

public:
    ETDockWidgetFactory2LinePolitics();
    ~ETDockWidgetFactory2LinePolitics() override;

    // Builds the panel; the caller keeps it.
    QWidget* createWidget(QWidget* parent);
};
