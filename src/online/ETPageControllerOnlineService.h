#pragma once

#include <QObject>
#include <QPointer>

class ETOnlineService;

// Base of the page controllers of the online services in the web-album
// panel: each runs the page of one service and refreshes the service's album
// tree when its page is chosen in the services box.
class ETPageControllerOnlineService : public QObject
{
    Q_OBJECT

public:
    explicit ETPageControllerOnlineService(ETOnlineService* service, QObject* parent = nullptr);
    ~ETPageControllerOnlineService() override;

    ETOnlineService* service() const { return m_service; }
    // How often the album tree was refreshed.
    int refreshCount() const { return m_refreshes; }

public slots:
    // A box index: refreshes the albums when it is the service's own.
    void currentIndexChanged(int index);

private:
    QPointer<ETOnlineService> m_service;
    int m_refreshes = 0;
};
