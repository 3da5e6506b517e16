#include "ETPaymentWebEngineView.h"

#include "ETConfigNetwork.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QVBoxLayout>
#include <QWebEngineView>

ETPaymentWebEngineView::ETPaymentWebEngineView(QWidget* parent)
    : ETPaymentView(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(this);
    layout->addWidget(m_view);
    // Progress of a running load; its end is told once, by loadFinished.
    connect(m_view, &QWebEngineView::loadProgress, this, [this](int progress) {
        if (progress < 100)
            emit loadProgress(progress);
    });
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool) { emit loadProgress(100); });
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
