#pragma once

#include <QObject>

#include <functional>

// How the catalogue's widgets reach the product and price-list update,
// which lives with the composition root: the root installs the update as
// the runner and forwards the update's productsUpdated() here. Without a
// runner an update request does nothing. GUI thread only.
class ETProductUpdateLink : public QObject
{
    Q_OBJECT

public:
    static ETProductUpdateLink* instance();

    // The update; answers whether the catalogue is up to date afterwards.
    using Runner = std::function<bool()>;
    void setRunner(Runner runner);

    // Runs the update and waits for it; false without a runner.
    bool run();

signals:
    // A successful update reloaded the catalogue.
    void productsUpdated();

private:
    ETProductUpdateLink() = default;

    Runner m_runner;
};
