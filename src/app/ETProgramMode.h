#pragma once

#include "ETProgramModeID.h"

#include <QObject>
#include <QPointer>

class ETController;
class QWidget;

// One program mode: its id, its page in the main window's stack and the
// controller that runs the page. The mode factories fill it in.
class ETProgramMode : public QObject
{
    Q_OBJECT

public:
    explicit ETProgramMode(ETProgramModeID id, QObject* parent = nullptr);
    ~ETProgramMode() override;

    ETProgramModeID id() const { return m_id; }

    QWidget* widget() const { return m_widget; }
    void setWidget(QWidget* widget) { m_widget = widget; }
    ETController* controller() const { return m_controller; }
    void setController(ETController* controller) { m_controller = controller; }

private:
    ETProgramModeID m_id;
    QPointer<QWidget> m_widget;
    ETController* m_controller = nullptr;
};
