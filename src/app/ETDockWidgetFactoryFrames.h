#pragma once

#include "ETDockWidgetFactoryTemplatesAbstract.h"

// Builds the chooser panel of the frames ("Rahmen").
class ETDockWidgetFactoryFrames : public ETDockWidgetFactoryTemplatesAbstract
{
    Q_OBJECT

public:
    QWidget* createWidget(QWidget* parent) override;
    ETTemplateSelectionController* selectionController() override;
};
