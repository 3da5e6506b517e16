#include "ETBestShowController.h"

namespace {

ETBestShowController::Runner& sessionRunner()
{
    static ETBestShowController::Runner runner;
    return runner;
}

} // namespace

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
    m_editedImage = QImage();
    ++m_starts;
    emit started();
    if (sessionRunner())
        sessionRunner()(this);
}

void ETBestShowController::setRunner(Runner runner)
{
    sessionRunner() = std::move(runner);
}
