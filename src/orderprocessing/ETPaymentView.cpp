#include "ETPaymentView.h"

#include <mutex>

namespace {

std::mutex paymentViewFactoryMutex;

ETPaymentView::Factory& paymentViewFactory()
{
    static ETPaymentView::Factory factory;
    return factory;
}

} // namespace

ETPaymentView::ETPaymentView(QWidget* parent)
    : QWidget(parent)
{
}

ETPaymentView::~ETPaymentView() = default;

void ETPaymentView::setFactory(Factory factory)
{
    std::scoped_lock lock(paymentViewFactoryMutex);
    paymentViewFactory() = std::move(factory);
}

ETPaymentView* ETPaymentView::create(QWidget* parent)
{
    Factory factory;
    {
        std::scoped_lock lock(paymentViewFactoryMutex);
        factory = paymentViewFactory();
    }
    // A view that cannot be made is not replaced by this empty base: the
    // customer would wait for a form that never shows.
    if (factory)
        return factory(parent);
    return new ETPaymentView(parent);
}

void ETPaymentView::load(const QUrl& url)
{
    m_url = url;
}

QUrl ETPaymentView::currentUrl() const
{
    return m_url;
}
