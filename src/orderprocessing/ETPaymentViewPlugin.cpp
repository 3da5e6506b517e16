#include "ETPaymentViewPlugin.h"

#include "ETPaymentView.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QPluginLoader>

#include <memory>

#include <unistd.h>

namespace {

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
    QObject* root = state.loader->instance();
    state.plugin = qobject_cast<ETPaymentViewPlugin*>(root);
    if (!state.plugin) {
        const QString reason = root ? QStringLiteral("it is not a payment view plug-in") : state.loader->errorString();
        qWarning().noquote() << QStringLiteral("ETPaymentViewPlugin: the payment view plug-in %1 cannot be loaded: %2")
                                    .arg(QDir::toNativeSeparators(path), reason);
    } else {
        qDebug().noquote() << QStringLiteral("ETPaymentViewPlugin: loaded %1").arg(QDir::toNativeSeparators(path));
    }
    return state.plugin;
}

} // namespace

ETPaymentViewPlugin::~ETPaymentViewPlugin() = default;

void ETPaymentViewPlugin::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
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
