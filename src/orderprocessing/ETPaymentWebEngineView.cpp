#include "ETPaymentWebEngineView.h"

#include "ETApplicationConfig.h"
#include "ETConfigNetwork.h"
#include "ETNetworkingCurl.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

ETPaymentWebEngineView::ETPaymentWebEngineView(QWidget* parent)
    : ETPaymentView(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    layout->addWidget(m_view);
    // A page that cannot be loaded is the program's to tell (with a way
    // on): no error page of the engine, which would also load it again and
    // again by itself.
    m_view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // Progress of a running load; its end is told once: 100 when the page
    // came, a failure when it did not. A load the next one replaced (the
    // form sent while its page still loads) has not failed.
    connect(m_view, &QWebEngineView::loadProgress, this, [this](int progress) {
        if (progress < 100)
            emit loadProgress(progress);
    });
    connect(m_view->page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
            emit loadProgress(100);
        else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
            emit loadFailed(info.url(), info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain
                                            ? QStringLiteral("HTTP %1").arg(info.errorCode())
                                            : info.errorString());
    });
    // "-Y" takes the lab's test certificate on this computer only, as the
    // lab's transfer layer does; every other host is checked.
    connect(m_view->page(), &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
        QWebEngineCertificateError answer = error;
        if (!ETApplicationConfig::instance()->checkCertificates() && ETNetworkingCurl::isLoopbackHost(error.url().host())) {
            qWarning().noquote() << QStringLiteral("ETPaymentWebEngineView: the certificate of %1 is not checked (-Y)")
                                        .arg(error.url().host());
            answer.acceptCertificate();
        } else {
            answer.rejectCertificate();
        }
    });
}

ETPaymentWebEngineView::~ETPaymentWebEngineView() = default;

void ETPaymentWebEngineView::load(const QUrl& url)
{
    // The engine takes the application's proxy: the one the network
    // preferences give the program's own requests.
    QNetworkAccessManager* manager = ETConfigNetwork::instance()->networkAccessManager();
    if (manager && manager->proxy().type() != QNetworkProxy::DefaultProxy)
        QNetworkProxy::setApplicationProxy(manager->proxy());
    m_view->load(url);
}

QUrl ETPaymentWebEngineView::currentUrl() const
{
    return m_view->url();
}
