#pragma once

#include "ETDockWidgetFactoryTemplatesAbstract.h"

// Builds the chooser panel of the page layouts ("Seitenlayout").
class ETDockWidgetFactoryLayouts : public ETDockWidgetFactoryTemplatesAbstract
{
    Q_OBJECT

public:
    QWidget* createWidget(QWidget* parent) override;
    ETTemplateSelectionController* selectionController() override;
};
