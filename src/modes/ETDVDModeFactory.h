#pragma once

#include "ETModeFactory.h"

class QWidget;

// Builds the page of the DVD slideshow product (mode 1) with the pictures
// dock: the DVD's title, seconds per picture and theme above, the sort and
// turn tools, the picture list, the playing-time gauge, the zoom slider and
// the button to the cart below.
class ETDVDModeFactory : public ETModeFactory
{
    Q_OBJECT

public:
    ETDVDModeFactory();
    ~ETDVDModeFactory() override;

    void buildMode() override;
    // The page, wired to the DVD controller (owned by the parent).
    QWidget* createPage(QWidget* parent);

private:
    QWidget* createOptions(QWidget* page);
    QWidget* createImageList(QWidget* page);
    QWidget* createBottom(QWidget* page);
};
