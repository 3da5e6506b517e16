#pragma once

#include "ETDockWidgetFactoryTemplatesAbstract.h"

// Builds the chooser panel of the contents of the theme ("Inhalte").
class ETDockWidgetFactoryThemes : public ETDockWidgetFactoryTemplatesAbstract
{
    Q_OBJECT

public:
    QWidget* createWidget(QWidget* parent) override;
    ETTemplateSelectionController* selectionController() override;
};
