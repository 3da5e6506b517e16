/*
 * Asks the services one after another whether they are available and reports by signals alone.
 * m_lines gathers one line per checked service and is shown below the name of the service being
 * asked.
 */
#include "ETCheckAvailableServicesThread.h"

#include "ETOnlineService.h"

ETCheckAvailableServicesThread::ETCheckAvailableServicesThread(ETSearchImageController* controller,
                                                               const QList<ETOnlineService*>& services)
    : ETBackgroundJob(1)
    , m_controller(controller)
    , m_services(services)
{
}

ETCheckAvailableServicesThread::~ETCheckAvailableServicesThread() = default;

void ETCheckAvailableServicesThread::run()
{
    QList<ETOnlineService*> available;
    for (ETOnlineService* service : m_services) {
        // Tested between two services, so a check already running is finished first.
        if (isCancelled())
            break;
        // Names come from the connectors; the label is rich text.
        const QString quoted = QLatin1Char('"') + service->name().toHtmlEscaped() + QLatin1Char('"');
        emit setLabelText(QStringLiteral("<b>") + tr("Suche nach") + QStringLiteral(": ") + quoted
                          + QStringLiteral("</b>") + m_lines);
        emit fireUpdate();
        if (service->isAvailable()) {
            m_lines += QStringLiteral("<br><font color=\"#002200\">") + tr("Verfügbar") + QStringLiteral("</font>: ")
                + quoted;
            available << service;
        } else {
            m_lines += QStringLiteral("<br><font color=\"#220000\">") + tr("nicht Verfügbar")
                + QStringLiteral("</font>: ") + quoted;
        }
        emit increaseProgress(1);
        emit fireUpdate();
    }
    // The last label drops the "searching" line. After a cancel this part runs too and reports the
    // services found so far.
    emit setLabelText(m_lines);
    emit servicesAvailable(available);
}
