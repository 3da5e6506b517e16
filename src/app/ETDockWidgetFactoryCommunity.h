#pragma once

#include "ETFactory.h"

// Builds the web-album panel: a box of the online services switched on and
// one page per service (the first box entry and page: the overview).
class ETDockWidgetFactoryCommunity : public ETFactory
{
    Q_OBJECT

public:
    ETDockWidgetFactoryCommunity();
    ~ETDockWidgetFactoryCommunity() override;

    // Builds the panel; the caller keeps it.
    QWidget* createWidget(QWidget* parent);
    // Whether the configuration switches on a web-album service that the
    // panel is built for (Flickr, locr or the media center).
    static bool isWanted();
};
