// The availability check of the search dialog: on a worker it asks each
// service in turn whether it answers, tells the progress window what it is
// doing and what it found, and at the end reports the services that
// answered, in their order, by a signal (the GUI thread's list is never
// touched from the worker).
#pragma once

#include "ETBackgroundJob.h"
#include "ETOnlineService.h"

#include <QList>
#include <QString>

class ETSearchImageController;

class ETCheckAvailableServicesThread : public ETBackgroundJob
{
    Q_OBJECT

public:
    ETCheckAvailableServicesThread(ETSearchImageController* controller, const QList<ETOnlineService*>& services);
    ~ETCheckAvailableServicesThread() override;

    // The progress label after the services checked so far.
    QString resultLines() const { return m_lines; }

signals:
    void increaseProgress(int steps);
    void increaseProgress();
    void setProgress(int count);
    void setLabelText(QString text);
    void setCancelButtonText(QString text);
    void fireUpdate();
    // The services that answered, in their former order.
    void servicesAvailable(QList<ETOnlineService*> services);

protected:
    void run() override;

private:
    ETSearchImageController* m_controller;
    // A copy taken when the check was made.
    const QList<ETOnlineService*> m_services;
    QString m_lines;
};
