#include "ETBestShowController.h"

ETBestShowController* ETBestShowController::instance()
{
    static ETBestShowController* controller = new ETBestShowController;
    return controller;
}

void ETBestShowController::start(int features, const QList<ETImage*>& images, ETImage* startImage)
{
    m_features = features;
    m_images = images;
    m_startImage = startImage ? startImage : (images.isEmpty() ? nullptr : images.first());
    ++m_starts;
    emit started();
}
