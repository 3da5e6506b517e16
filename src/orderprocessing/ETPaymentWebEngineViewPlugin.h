#pragma once

#include "ETPaymentViewPlugin.h"

#include <QObject>

// The root object of the plug-in zelkpaymentview: makes the browser-engine
// payment views (ETPaymentWebEngineView). Built with that view into the
// plug-in alone, never into the program's library.
class ETPaymentWebEngineViewPlugin : public QObject, public ETPaymentViewPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ETPaymentViewPlugin_iid)
    Q_INTERFACES(ETPaymentViewPlugin)

public:
    ETPaymentView* createView(QWidget* parent) override;
};
