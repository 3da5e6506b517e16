#pragma once

#include "ETDockWidgetFactoryTemplatesAbstract.h"

// Builds the chooser panel of the page backgrounds ("Hintergrund").
class ETDockWidgetFactoryBackgrounds : public ETDockWidgetFactoryTemplatesAbstract
{
    Q_OBJECT

public:
    QWidget* createWidget(QWidget* parent) override;
    ETTemplateSelectionController* selectionController() override;
};
