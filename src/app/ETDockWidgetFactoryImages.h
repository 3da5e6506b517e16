#pragma once

#include "ETFactory.h"

// Builds the panel of the local pictures: the folder tree above the image
// list with its choice box, and a tool bar with the icon-size slider and the
// picture actions. Everything it builds feeds the left-side controller.
class ETDockWidgetFactoryImages : public ETFactory
{
    Q_OBJECT

public:
    ETDockWidgetFactoryImages();
    ~ETDockWidgetFactoryImages() override;

    // Builds the panel; the caller keeps it. It serves the prints and DVD
    // modes too, so it does not make the editor.
    QWidget* createWidget(QWidget* parent);
    // Lets the editor's product and page changes switch the panel's picture
    // actions; called when the editor is built.
    static void connectEditor();
};
