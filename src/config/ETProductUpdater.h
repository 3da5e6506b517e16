#pragma once

#include <QObject>

// What the configuration and the catalogue's widgets ask of the product and
// price update: run the update from the lab's servers, or reload the
// catalogue after the key accounts changed, and hear when a reload is done.
// The update itself lives with the program's start-up code and installs
// itself behind this interface when the program library is loaded; until
// one is installed, nothing is updated and exec() fails. GUI thread only.
class ETProductUpdater : public QObject
{
    Q_OBJECT

public:
    ~ETProductUpdater() override;

    // True when the catalogue is up to date or no update was needed.
    virtual bool exec();
    // Reloads the catalogue and updates the cart's orders.
    virtual void reloadProducts();

    // The installed update, or one that does nothing.
    static ETProductUpdater* instance();
    // Installs an update (not owned; it must outlive its use); null
    // restores the one that does nothing.
    static void install(ETProductUpdater* updater);

signals:
    // A successful update reloaded the catalogue.
    void productsUpdated();
};
