/*
 * Runs a web payment in an embedded view and turns the addresses that view reaches into signals
 * about how the payment ended. startPayment() stores the start, success and failure addresses, and
 * load() checks and opens the first of them. The view then reports back: loadProgress() passes the
 * address of a finished page to navigatedTo(), and loadFailed() does so when the failed address is
 * one of the two end addresses. navigatedTo() does the comparing and emits success or failure. A
 * form that cannot be shown ends in a signal too, because the order run waits for one.
 */
#include "ETProcessOrderWidgetFormBasedPayment.h"

#include "ETCurrencyConfig.h"
#include "ETLogInfo.h"
#include "ETNetworkingCurl.h"
#include "ETPaymentView.h"

#include <QDebug>
#include <QLabel>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// The payment addresses carry the session and the payment's signature in
// their query: the log gets scheme, host and path only.
QString paymentLogAddress(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

// The lab sends the form to its failure address with "status=unknown" when
// the order is not (or no longer) known to it.
bool paymentOrderUnknown(const QString& target)
{
    // The target is still percent-encoded and is parsed as such. Without a status item the value
    // is empty, which does not equal "unknown", so the end counts as an ordinary failure.
    const QUrlQuery query(QUrl::fromEncoded(target.toLatin1()));
    return query.queryItemValue(QStringLiteral("status")).compare(QLatin1String("unknown"), Qt::CaseInsensitive) == 0;
}

} // namespace

ETProcessOrderWidgetFormBasedPayment::ETProcessOrderWidgetFormBasedPayment(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(10);
    auto* label = new QLabel(tr("<h3>Bitte füllen Sie während der Übertragung dieses Formular aus, um zu bezahlen.</h3>"),
                             this);
    label->setWordWrap(true);
    layout->addWidget(label);
    // Hidden until setOrder() fills it, so that a payment without a named order leaves no empty
    // line above the form.
    m_order = new QLabel(this);
    m_order->setObjectName(QStringLiteral("paymentOrder"));
    m_order->setWordWrap(true);
    m_order->hide();
    layout->addWidget(m_order);
}

ETProcessOrderWidgetFormBasedPayment::~ETProcessOrderWidgetFormBasedPayment() = default;

void ETProcessOrderWidgetFormBasedPayment::startPayment(const QString& startUrl, const QString& successUrl,
                                                        const QString& failureUrl)
{
    // The end addresses must be in place before load(), because navigatedTo() compares finished
    // pages with them. An empty one is accepted and never matches.
    m_startUrl = startUrl;
    m_successUrl = successUrl;
    m_failureUrl = failureUrl;
    load(startUrl);
}

void ETProcessOrderWidgetFormBasedPayment::setOrder(const QString& heading, int cents, int number, int count)
{
    const QString amount = ETCurrencyConfig::instance()->formatPrice(cents, true, false);
    // One form per order of the run: the customer sees which one he pays.
    const QString group = heading.toHtmlEscaped();
    // The heading was escaped because the text is HTML. This form of arg() fills all markers in
    // one pass, so a "%2" inside the heading is not replaced in turn. Number 2 of count 3 gives
    // "(Bestellung 2 von 3)"; a count of 1 leaves that part out.
    const QString text = count > 1 ? tr("<b>%1</b> (Bestellung %2 von %3): zu zahlen <b>%4</b>")
                                         .arg(group, QString::number(number), QString::number(count), amount)
                                   : tr("<b>%1</b>: zu zahlen <b>%2</b>").arg(group, amount);
    m_order->setText(text);
    m_order->show();
}

QString ETProcessOrderWidgetFormBasedPayment::orderText() const
{
    return m_order->text();
}

void ETProcessOrderWidgetFormBasedPayment::reloadPayment()
{
    // Loads whichever address load() was last given, even a refused one; the success and failure
    // addresses stay as startPayment() set them.
    load(m_startUrl);
}

bool ETProcessOrderWidgetFormBasedPayment::isAllowedStartUrl(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && ETNetworkingCurl::isLoopbackHost(url.host());
}

// The view is made once and kept for later forms. After a failure m_view stays null, so the next
// load() tries again, and a success then clears the stored message.
bool ETProcessOrderWidgetFormBasedPayment::makeView()
{
    if (m_view)
        return true;
    m_view = ETPaymentView::create(this);
    if (!m_view) {
        qWarning().noquote() << QStringLiteral(
            "ETProcessOrderWidgetFormBasedPayment: no payment view could be made, the payment fails");
        m_viewError = tr("Das Bezahlformular kann nicht angezeigt werden: Die Programmkomponente für die "
                         "Online-Bezahlung fehlt oder lässt sich nicht laden. Die Bestellung wird abgebrochen. "
                         "Bitte installieren Sie das Programm neu oder wählen Sie eine andere Zahlungsart.");
        return false;
    }
    m_viewError.clear();
    m_view->setObjectName(QStringLiteral("paymentView"));
    // The cast relies on the constructor having installed a QVBoxLayout. Stretch 1 gives the view
    // the height that the labels above do not need.
    static_cast<QVBoxLayout*>(layout())->addWidget(m_view, 1);
    // Connected only when the view is made: connecting at every load would deliver each signal
    // several times.
    connect(m_view, &ETPaymentView::loadProgress, this, &ETProcessOrderWidgetFormBasedPayment::loadProgress);
    connect(m_view, &ETPaymentView::loadFailed, this, &ETProcessOrderWidgetFormBasedPayment::loadFailed);
    return true;
}

void ETProcessOrderWidgetFormBasedPayment::load(const QString& url)
{
    const QUrl address = QUrl::fromEncoded(url.toLatin1());
    // Stored and cleared before the checks below, so that reloadPayment() can retry a refused
    // address and orderUnknownToLab() does not report the end of the previous form.
    m_startUrl = url;
    m_orderUnknown = false;
    // The view is tried before the address is judged, so viewError() is up to date whichever of
    // the two ends the payment.
    if (!makeView()) {
        // The order run waits for the payment's end (after this call returns).
        QMetaObject::invokeMethod(this, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentFailed,
                                  Qt::QueuedConnection);
        return;
    }
    if (!isAllowedStartUrl(address)) {
        qWarning().noquote() << QStringLiteral("ETProcessOrderWidgetFormBasedPayment::load() refuses the address %1")
                                    .arg(address.scheme() + QStringLiteral("://") + address.host());
        // The order run waits for the payment's end: a form that cannot be
        // shown ends it as failed (after this call returns).
        QMetaObject::invokeMethod(this, &ETProcessOrderWidgetFormBasedPayment::formBasedPaymentFailed,
                                  Qt::QueuedConnection);
        return;
    }
    m_view->load(address);
}

// Values below 100 are only logged. At 100 the address is read from the view and not from
// m_startUrl, since redirects may have led elsewhere.
void ETProcessOrderWidgetFormBasedPayment::loadProgress(int progress)
{
    // The slot is public and can be called before a first form has made the view.
    if (!m_view)
        return;
    if (progress < 100) {
        qCDebug(zelkLog).noquote() << QStringLiteral("Loading %1. finished %%2")
                                          .arg(paymentLogAddress(m_view->currentUrl()), QString::number(progress));
        return;
    }
    navigatedTo(QString::fromLatin1(m_view->currentUrl().toEncoded()));
}

void ETProcessOrderWidgetFormBasedPayment::loadFailed(const QUrl& url, const QString& reason)
{
    // The site sent the customer on to the lab's own address: the payment
    // ended there, whether or not that page came.
    const QString target = QString::fromLatin1(url.toEncoded());
    // Every string starts with an empty one, so without the isEmpty() tests an unset end address
    // would match any page that fails to load.
    if ((!m_failureUrl.isEmpty() && target.startsWith(m_failureUrl, Qt::CaseSensitive))
        || (!m_successUrl.isEmpty() && target.startsWith(m_successUrl, Qt::CaseSensitive))) {
        navigatedTo(target);
        return;
    }
    qWarning().noquote() << QStringLiteral("ETProcessOrderWidgetFormBasedPayment: %1 could not be loaded (%2)")
                                .arg(paymentLogAddress(url), reason);
    emit formBasedPaymentLoadFailed(reason);
}

// Compares by prefix, so whatever the site appends to an end address does not matter: a failure
// address ending in "/fail" also matches when "?status=unknown" follows it.
void ETProcessOrderWidgetFormBasedPayment::navigatedTo(const QString& target)
{
    // The order counts when the success address is a prefix of the failure address: with "/pay"
    // for success and "/pay/failed" for failure, testing success first would report a failed
    // payment as paid.
    if (!m_failureUrl.isEmpty() && target.startsWith(m_failureUrl, Qt::CaseSensitive)) {
        qCDebug(zelkLog).noquote() << QStringLiteral(
                                          "ETProcessOrderWidgetFormBasedPayment::navigatedTo(%1) is payment failed")
                                          .arg(paymentLogAddress(QUrl::fromEncoded(target.toLatin1())));
        // Set before the signal, so that a directly connected slot already reads the right
        // orderUnknownToLab().
        m_orderUnknown = paymentOrderUnknown(target);
        emit formBasedPaymentFailed();
    } else if (!m_successUrl.isEmpty() && target.startsWith(m_successUrl, Qt::CaseSensitive)) {
        qCDebug(zelkLog).noquote() << QStringLiteral(
                                          "ETProcessOrderWidgetFormBasedPayment::navigatedTo(%1) payment success")
                                          .arg(paymentLogAddress(QUrl::fromEncoded(target.toLatin1())));
        emit formBasedPaymentSuccess(target);
    } else {
        qCDebug(zelkLog).noquote()
            << QStringLiteral("ETProcessOrderWidgetFormBasedPayment::navigatedTo(%1) is neither failed nor success.")
                   .arg(paymentLogAddress(QUrl::fromEncoded(target.toLatin1())));
    }
}
