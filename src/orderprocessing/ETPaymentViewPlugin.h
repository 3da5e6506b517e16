#pragma once

#include <QString>
#include <QtPlugin>

class ETPaymentView;
class QWidget;

// The program's browser-engine payment view lives in a plug-in of its own,
// zelkpaymentview.so in the library folder beside the program folder
// (<prefix>/bin/zelk, <prefix>/lib/zelkpaymentview.so). The engine brings a
// hundred-odd libraries of its own: linked into the program they doubled its
// start-up, although only the web payment form needs them. install() makes
// the payment widgets load the plug-in when the first form is made; a
// plug-in that cannot be loaded leaves the form without a view (the widget
// then ends the payment as failed) and the log names the file and the
// reason.
//
// The plug-in's root object implements this interface.
class ETPaymentViewPlugin
{
public:
    virtual ~ETPaymentViewPlugin();

    virtual ETPaymentView* createView(QWidget* parent) = 0;

    // Before the application object: the engine runs without its sandbox
    // when the program runs as root (continuous integration), where the
    // sandbox cannot start. It does not need the engine itself.
    static void prepareApplication();
    // The payment widgets load the plug-in at the path (empty: the default
    // path) when they make their first view, and make their views with it.
    // Just before the first load the process gets the OpenGL context the
    // engine shares its contexts with (Qt::AA_ShareOpenGLContexts); not at
    // start, where making it would cost a third of the start-up.
    static void install(const QString& path = QString());
    // <folder of the program>/../lib/zelkpaymentview.so; needs the
    // application object.
    static QString defaultPath();
};

#define ETPaymentViewPlugin_iid "org.zelk.ETPaymentViewPlugin/1.0"
Q_DECLARE_INTERFACE(ETPaymentViewPlugin, ETPaymentViewPlugin_iid)
