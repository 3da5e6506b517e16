/*
 * Builds a new engine-backed payment view on each call.
 */
#include "ETPaymentWebEngineViewPlugin.h"

#include "ETPaymentWebEngineView.h"

ETPaymentView* ETPaymentWebEngineViewPlugin::createView(QWidget* parent)
{
    // The parent deletes the view; without one, the caller must.
    return new ETPaymentWebEngineView(parent);
}
