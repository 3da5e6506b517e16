#pragma once

#include <QObject>

// Switches the automatic layout of the pages on and off (action 102).
class ETAutoLayoutController : public QObject
{
    Q_OBJECT

public:
    static ETAutoLayoutController* instance();

    bool isActive() const { return m_active; }

public slots:
    void activateAutoLayout(bool on);

private:
    ETAutoLayoutController() = default;

    bool m_active = false;
};
