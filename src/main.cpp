#include "ETPaymentViewPlugin.h"
#include "zelk.h"

int main(int argc, char** argv)
{
    // The payment form's browser engine: prepared before the application
    // object, loaded from its plug-in when the first payment form is made.
    ETPaymentViewPlugin::prepareApplication();
    ETPaymentViewPlugin::install();
    return zelkMain(argc, argv);
}
