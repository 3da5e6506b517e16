#include "ETLeftSideController.h"

#include <QAbstractItemView>

ETLeftSideController* ETLeftSideController::instance()
{
    static ETLeftSideController* controller = new ETLeftSideController;
    return controller;
}

void ETLeftSideController::setItemViews(QAbstractItemView* first, QAbstractItemView* second)
{
    m_firstItemView = first;
    m_secondItemView = second;
}

void ETLeftSideController::addSelectedItems() {}
