#include "ETPaymentWebEngineView.h"
#include "zelk.h"

int main(int argc, char** argv)
{
    // The payment form's browser engine: prepared before the application
    // object, made by the payment widgets.
    ETPaymentWebEngineView::prepareApplication();
    ETPaymentWebEngineView::install();
    return zelkMain(argc, argv);
}
