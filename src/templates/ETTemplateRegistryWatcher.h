#pragma once

#include <QObject>

#include <memory>
#include <vector>

class ETTemplateRegistryInitBackgroundJob;

// Lives on the GUI thread: starts the template registry's initialisation on
// a worker and passes the registry's reload notices on to the template lists
// and choosers, on the GUI thread.
class ETTemplateRegistryWatcher : public QObject
{
    Q_OBJECT

public:
    static ETTemplateRegistryWatcher* instance();
    ~ETTemplateRegistryWatcher() override;

public slots:
    // Queues a job that creates the registry on a worker thread; once it is
    // done, the registry's notices are tied to this watcher.
    void initTemplateRegistry();

signals:
    void templatesReloaded();

private:
    ETTemplateRegistryWatcher();
    // Ties the registry's notices to this watcher (once), on the GUI thread.
    void connectRegistry();

    std::vector<std::unique_ptr<ETTemplateRegistryInitBackgroundJob>> myJobs;
};
