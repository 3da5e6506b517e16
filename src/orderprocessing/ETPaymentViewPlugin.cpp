#include "ETPaymentViewPlugin.h"

#include "ETLogInfo.h"
#include "ETPaymentView.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QOpenGLContext>
#include <QPluginLoader>
#include <QSurfaceFormat>

#include <memory>

#include <unistd.h>

// Qt's GUI library exports the setter of the shared context without a public
// header; the browser engine sets it the same way when it is started after
// the application object.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

// The context every OpenGL context of the process shares with, made for the
// browser engine when its plug-in is first loaded; dropped with the
// application (after the engine's own clean-up, which is added later and
// runs first).
QOpenGLContext*& paymentViewPluginShareContext()
{
    static QOpenGLContext* context = nullptr;
    return context;
}

void paymentViewPluginDropShareContext()
{
    QOpenGLContext*& context = paymentViewPluginShareContext();
    if (QOpenGLContext::globalShareContext() == context)
        qt_gl_set_global_share_context(nullptr);
    delete context;
    context = nullptr;
}

// What the application object does at its start for
// Qt::AA_ShareOpenGLContexts, done when the engine is about to load instead:
// making the context costs a third of the program's start, and most
// sessions never show a payment form. No other part of the program makes
// OpenGL contexts, so none exists yet that would have to share it. The
// engine checks the attribute and the context as its library loads.
void paymentViewPluginShareContexts()
{
    if (QOpenGLContext::globalShareContext() || !QCoreApplication::instance())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Without OpenGL (an invalid context) the engine draws in software, as
    // with a context the application object failed to make.
    context->create();
    paymentViewPluginShareContext() = context;
    qt_gl_set_global_share_context(context);
    qAddPostRoutine(paymentViewPluginDropShareContext);
}

// The loaded plug-in stays loaded to the end of the process: the views it
// made use its code, and the engine cannot be started twice in a process.
struct ETPaymentViewPluginState
{
    QString path;
    std::unique_ptr<QPluginLoader> loader;
    ETPaymentViewPlugin* plugin = nullptr;
};

ETPaymentViewPlugin* paymentViewPluginLoad(ETPaymentViewPluginState& state)
{
    if (state.plugin)
        return state.plugin;
    const QString path = state.path.isEmpty() ? ETPaymentViewPlugin::defaultPath() : state.path;
    if (!state.loader)
        state.loader = std::make_unique<QPluginLoader>();
    state.loader->setFileName(path);
    paymentViewPluginShareContexts();
    QObject* root = state.loader->instance();
    state.plugin = qobject_cast<ETPaymentViewPlugin*>(root);
    if (!state.plugin) {
        const QString reason = root ? QStringLiteral("it is not a payment view plug-in") : state.loader->errorString();
        qWarning().noquote() << QStringLiteral("ETPaymentViewPlugin: the payment view plug-in %1 cannot be loaded: %2")
                                    .arg(QDir::toNativeSeparators(path), reason);
    } else {
        qCDebug(zelkLog).noquote()
            << QStringLiteral("ETPaymentViewPlugin: loaded %1").arg(QDir::toNativeSeparators(path));
    }
    return state.plugin;
}

} // namespace

ETPaymentViewPlugin::~ETPaymentViewPlugin() = default;

void ETPaymentViewPlugin::prepareApplication()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void ETPaymentViewPlugin::install(const QString& path)
{
    auto state = std::make_shared<ETPaymentViewPluginState>();
    state->path = path;
    ETPaymentView::setFactory([state](QWidget* parent) -> ETPaymentView* {
        ETPaymentViewPlugin* plugin = paymentViewPluginLoad(*state);
        return plugin ? plugin->createView(parent) : nullptr;
    });
}

QString ETPaymentViewPlugin::defaultPath()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/zelkpaymentview.so"));
}
